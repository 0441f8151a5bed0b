import { pickTexts } from '../../kit/texts';
import { SelectPagesTool } from '../../pdf/SelectPagesTool';
import type { ToolProps } from '../../kit/toolProps';
import { pagesToKeep } from './logic';
import { texts } from './texts';

export default function PdfDeletePages({ lang }: ToolProps) {
  return <SelectPagesTool lang={lang} id="pdf-delete" t={pickTexts(lang, texts)} suffix="deleted" pagesToCopy={pagesToKeep} errorBlocks tone="danger" />;
}
