#pragma once

// The object names of the main window's parts, for the code that makes them and for the tests that
// find them. The names the window's parts had in the program it replaces are kept in the comments, for
// anyone comparing the two.

namespace varnoki::gui::names {

inline constexpr char kMainWindow[] = "MainWindow";          // Form1
inline constexpr char kToolbar[] = "Toolbar";                // Panel1
inline constexpr char kOverflowButton[] = "OverflowButton";  // the "»" button of a narrow toolbar
inline constexpr char kPalette[] = "Palette";                // dxNavBar1
// A palette page is this followed by its group's number from 1, an item this followed by its kind.
inline constexpr char kPaletteGroupPrefix[] = "PaletteGroup";  // dxNavBar1Group<n>
inline constexpr char kPaletteItemPrefix[] = "PaletteItem";    // dxNavBar1Item<kind>
inline constexpr char kChartView[] = "ChartView";              // dxFlowChart1
inline constexpr char kProgramText[] = "ProgramText";          // Memo1
inline constexpr char kChartSplitter[] = "ChartSplitter";      // Splitter1, between the chart and the text
inline constexpr char kTextSplitter[] = "TextSplitter";        // between the program text and its problems
inline constexpr char kProblemsList[] = "ProblemsList";
inline constexpr char kStatusBar[] = "StatusBar";  // StatusBar1
inline constexpr char kZoomLabel[] = "ZoomLabel";

// The toolbar's buttons.
inline constexpr char kNewChartButton[] = "NewChartButton";        // toolbar button 1
inline constexpr char kOpenChartButton[] = "OpenChartButton";      // toolbar button 2
inline constexpr char kSaveChartButton[] = "SaveChartButton";      // toolbar button 3
inline constexpr char kSaveChartAsButton[] = "SaveChartAsButton";  // toolbar button 4
inline constexpr char kCloseButton[] = "CloseButton";              // toolbar button 5
inline constexpr char kDownloadButton[] = "DownloadButton";        // toolbar button 6
inline constexpr char kGenerateButton[] = "GenerateButton";        // toolbar button 7
inline constexpr char kAboutButton[] = "AboutButton";              // toolbar button 8
inline constexpr char kSaveTextButton[] = "SaveTextButton";        // toolbar button 9
inline constexpr char kLoadTextButton[] = "LoadTextButton";        // toolbar button 10
inline constexpr char kUndoButton[] = "UndoButton";
inline constexpr char kRedoButton[] = "RedoButton";
inline constexpr char kExportButton[] = "ExportButton";
inline constexpr char kPrintButton[] = "PrintButton";
inline constexpr char kSimulateButton[] = "SimulateButton";
inline constexpr char kHelpButton[] = "HelpButton";
inline constexpr char kExamplesButton[] = "ExamplesButton";
inline constexpr char kParametersButton[] = "ParametersButton";
inline constexpr char kFlowLinesButton[] = "FlowLinesButton";
inline constexpr char kNotesButton[] = "NotesButton";

// The actions of the window's commands.
inline constexpr char kNewChartAction[] = "ActionNewChart";
inline constexpr char kOpenChartAction[] = "ActionOpenChart";
inline constexpr char kSaveChartAction[] = "ActionSaveChart";
inline constexpr char kSaveChartAsAction[] = "ActionSaveChartAs";
inline constexpr char kCloseAction[] = "ActionClose";
inline constexpr char kAboutAction[] = "ActionAbout";
inline constexpr char kGenerateAction[] = "ActionGenerate";
inline constexpr char kDownloadAction[] = "ActionDownload";
inline constexpr char kLoadTextAction[] = "ActionLoadText";
inline constexpr char kSaveTextAction[] = "ActionSaveText";
inline constexpr char kSimulateAction[] = "ActionSimulate";
inline constexpr char kExamplesAction[] = "ActionExamples";
inline constexpr char kUndoAction[] = "ActionUndo";
inline constexpr char kRedoAction[] = "ActionRedo";
inline constexpr char kCutAction[] = "ActionCut";
inline constexpr char kCopyAction[] = "ActionCopy";
inline constexpr char kPasteAction[] = "ActionPaste";
inline constexpr char kDeleteAction[] = "ActionDelete";
inline constexpr char kNoteAction[] = "ActionNote";
inline constexpr char kZoomInAction[] = "ActionZoomIn";
inline constexpr char kZoomOutAction[] = "ActionZoomOut";
inline constexpr char kZoomResetAction[] = "ActionZoomReset";
inline constexpr char kExportAction[] = "ActionExport";
inline constexpr char kPrintAction[] = "ActionPrint";
inline constexpr char kShowParametersAction[] = "ActionShowParameters";
inline constexpr char kShowFlowLinesAction[] = "ActionShowFlowLines";
inline constexpr char kShowNotesAction[] = "ActionShowNotes";
inline constexpr char kHelpAction[] = "ActionHelp";

}  // namespace varnoki::gui::names

namespace varnoki::gui {
using namespace names;
}  // namespace varnoki::gui
