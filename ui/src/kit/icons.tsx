// Small stroke icons drawn in the current text colour (emoji glyphs are missing on some desktops).

const Svg = ({ d, size = 16 }: { d: string; size?: number }) => (
  <svg viewBox="0 0 24 24" width={size} height={size} aria-hidden="true">
    <path d={d} fill="none" stroke="currentColor" stroke-width="2" stroke-linecap="round" stroke-linejoin="round" />
  </svg>
);

export const TrashIcon = () => <Svg d="M4 7h16M10 11v6M14 11v6M6 7l1 12a2 2 0 0 0 2 2h6a2 2 0 0 0 2-2l1-12M9 7V4h6v3" />;
export const PlayIcon = () => <Svg d="M7 5v14l11-7z" />;
export const FolderIcon = () => <Svg d="M3 7a2 2 0 0 1 2-2h4l2 2h8a2 2 0 0 1 2 2v8a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z" />;
/** A page with its corner folded, for "open the file". */
export const FileIcon = () => <Svg d="M6 3h8l4 4v14H6zM14 3v4h4" />;
/** A magnifying glass, for "show in folder". */
export const SearchIcon = () => <Svg d="M10.5 17a6.5 6.5 0 1 0 0-13 6.5 6.5 0 0 0 0 13zM15.5 15.5 21 21" />;
/** Two overlapping squares, drawn instead of the "⧉" glyph that many desktop fonts lack. */
export const CopyIcon = () => <Svg d="M9 9h11v11H9zM15 5V4H4v11h1" />;
