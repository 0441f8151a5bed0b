// Flags drawn from the pinned SVG flag set, served from our own tree: emoji flags show as empty boxes or letters
// where the system has no colour-emoji font (plain Linux desktops, every Windows machine).
import ae from 'flag-icons/flags/4x3/ae.svg?url';
import ar from 'flag-icons/flags/4x3/ar.svg?url';
import au from 'flag-icons/flags/4x3/au.svg?url';
import br from 'flag-icons/flags/4x3/br.svg?url';
import cn from 'flag-icons/flags/4x3/cn.svg?url';
import es from 'flag-icons/flags/4x3/es.svg?url';
import gb from 'flag-icons/flags/4x3/gb.svg?url';
import india from 'flag-icons/flags/4x3/in.svg?url';
import jp from 'flag-icons/flags/4x3/jp.svg?url';
import ru from 'flag-icons/flags/4x3/ru.svg?url';
import us from 'flag-icons/flags/4x3/us.svg?url';

export const FLAG_URLS: Record<string, string> = { ae, ar, au, br, cn, es, gb, in: india, jp, ru, us };
