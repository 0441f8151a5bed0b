// The PDF workspace shared by every PDF tool. How a one-document tool uses it:
//
//   const intake = usePdfIntake({ lang, loadError: t.loadError, onLoaded: (facts) => resetMyOptions(facts) });
//   // intake.file, intake.facts (pageCount, rotations), intake.busy, intake.progress, intake.result, intake.error
//   <PdfTool id="pdf-x" title={t.title} subtitle={t.subtitle}>
//     <PdfDropzone title={t.drop} onFiles={([f]) => f && intake.addFile(f)} />
//     <ErrorBox error={intake.error} lang={lang} />
//     {intake.file && <FileRow file={intake.file} pages={intake.facts?.pageCount} lang={lang} />}
//     <ActionBar lang={lang} label={t.run} working={t.working} busy={intake.busy} disabled={!intake.facts}
//       progress={intake.progress} result={intake.result} onDownload={intake.download}
//       onRun={() => intake.run({ errorPrefix: t.runError, name: nameByReplacing(intake.file!.name, 'x'),
//         job: (options) => runPdfJob('myJob', { source: intake.file!, ... }, options) })} />
//   </PdfTool>
//
// A tool supplies only its job: a module under engines/pdf/jobs/ exporting `jobs` (picked up by the editing
// worker) and augmenting `PdfJobs` with its input and output types. The workspace loads the file on choice
// (load errors with readable reasons and the unlock button for protected files), takes a PDF handed over through
// the pending-file store, shows progress, stops the job when the view is left, builds the result record (its
// object address released with the view) and delivers it: at once with `deliverNow`, else on "Descargar".
// Multi-file tools (merge) use `usePdfJob` directly. Thumbnails and page choice: `PageGrid`.
export { usePdfIntake, type PdfIntake, type PdfIntakeOptions } from './usePdfIntake';
export { usePdfJob, describeFailure, type PdfFailure, type PdfJobState, type PdfTask } from './usePdfJob';
export { PdfDropzone } from './PdfDropzone';
export { ActionBar, ErrorBox, FileRow, PdfTool, ResultPanel, progressText } from './pieces';
export { nameByReplacing, nameByStripping, isPdfFile, hasPdfName } from './model/names';
export { parsePageList, meansAllPages, toIndexes } from './model/pageList';
export { failureKind, failureReason, type FailureKind } from './failures';
export { runPdfJob, type DocumentFacts, type JobProgress } from '../engines/pdf';
// Drawing or picking on pages as they are shown (visible box, /Rotate), and text the standard fonts can draw.
export { frameOfPage, fromUserSpace, pageFrame, toUserRect, toUserSpace, userAngle, visibleBox, type Box, type PageFrame } from './model/geometry';
export { NotInStandardFontError, assertWinAnsi, firstCharOutsideWinAnsi, forStandardFont, notInStandardFontText } from './model/winAnsi';
// Text lines rebuilt from a page's text pieces (comparison, OCR's skip of pages that already have text).
export { buildPageLines, visibleCharCount, LINE_STEP, type TextPiece } from './model/lines';
// Tools that place items by clicking page previews (form fields, text): previews, item list, layout.
export { PlacementLayout, type Marker } from './PlacementLayout';
export { usePlacement, type PlacementState } from './usePlacement';
export { clickFractions, placedAnchor, type Anchor, type Placement } from './model/placement';
