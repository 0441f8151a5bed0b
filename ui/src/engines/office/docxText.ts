// Plain text of a DOCX from the document reader's tree. Unlike the library's raw text, line breaks inside a paragraph
// stay line breaks, the lines of a code block stay one block, and list items keep a marker ("- ", "1. ").

/** The parts of the reader's tree the text is made from (the tree carries more). */
export interface DocxNode {
  type: string;
  children?: DocxNode[];
  value?: string;
  styleName?: string | null;
  /** A list paragraph's level; the same object for every item of one list at one level. */
  numbering?: { level: string; isOrdered: boolean } | null;
}

// Styles word processors give code and preformatted text ("Source Code", "Preformatted Text", "HTML Preformatted").
const CODE_STYLE = /source ?code|preformatted|^code|plain text/i;

const isCode = (node: DocxNode) => node.type === 'paragraph' && !node.numbering && CODE_STYLE.test(node.styleName ?? '');

function inline(node: DocxNode): string {
  if (node.type === 'text') return node.value ?? '';
  if (node.type === 'tab') return '\t';
  if (node.type === 'break') return '\n';
  return (node.children ?? []).map(inline).join('');
}

/** Numbers list items in order; a deeper list restarts under each item, any other paragraph ends the lists. */
class ListCounter {
  private counts = new Map<object, number>();

  marker(numbering: NonNullable<DocxNode['numbering']>): string {
    const level = Number(numbering.level) || 0;
    for (const key of this.counts.keys()) if (Number((key as { level: string }).level) > level) this.counts.delete(key);
    const count = (this.counts.get(numbering) ?? 0) + 1;
    this.counts.set(numbering, count);
    return '  '.repeat(level) + (numbering.isOrdered ? `${count}. ` : '- ');
  }

  reset(): void {
    this.counts.clear();
  }
}

/**
 * Blocks (paragraphs, tables) end with a blank line, as in the library's raw text; consecutive list items and
 * consecutive lines of code end with a single line break.
 */
export function documentText(document: DocxNode): string {
  const lists = new ListCounter();
  // The top level of the list being written: another list right after it is a block of its own.
  let list: object | undefined;
  let out = '';
  const blocks = (nodes: DocxNode[]) => {
    nodes.forEach((node, i) => {
      const next = nodes[i + 1];
      if (node.type !== 'paragraph') {
        lists.reset();
        blocks(node.children ?? []);
        return;
      }
      const text = inline(node);
      if (node.numbering) {
        if (Number(node.numbering.level) === 0) list = node.numbering;
        out += lists.marker(node.numbering) + text;
      } else {
        lists.reset();
        out += text;
      }
      const sameList = !!node.numbering && !!next?.numbering && (Number(next.numbering.level) > 0 || next.numbering === list);
      const together = next?.type === 'paragraph' && (sameList || (isCode(node) && isCode(next)));
      out += together ? '\n' : '\n\n';
    });
  };
  blocks(document.children ?? []);
  return out;
}
