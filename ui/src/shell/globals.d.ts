// Page-wide services published on the window by the shell and the desk.
export {};

declare global {
  interface Window {
    zeltoNavigate?: (route: string) => void;
    zeltoOpenSettings?: () => void;
  }
}
