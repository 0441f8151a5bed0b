import { pickTexts } from '../../kit/texts';
import { SelectPagesTool } from '../../pdf/SelectPagesTool';
import type { ToolProps } from '../../kit/toolProps';
import { pagesToExtract } from './logic';
import { texts } from './texts';

export default function PdfExtractPages({ lang }: ToolProps) {
  return (
    <SelectPagesTool lang={lang} id="pdf-extract" t={pickTexts(lang, texts)} suffix="extracted" pagesToCopy={pagesToExtract} errorBlocks={false} tone="accent" />
  );
}
