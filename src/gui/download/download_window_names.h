#pragma once

// The object names of the download window's parts, for the code that makes and places them and for
// the tests that find them. A comment gives a part's component name where it has one, for looking
// it up.

namespace varnoki::gui {

inline constexpr char kDownloadWindow[] = "DownloadWindow";            // FormDownload
inline constexpr char kOpenPortButton[] = "OpenPortButton";            // Button1, 打開串口
inline constexpr char kClosePortButton[] = "ClosePortButton";          // Button2, 關閉串口
inline constexpr char kPortBoxCaption[] = "PortBoxCaption";            // Label1, "COM:"
inline constexpr char kPortBox[] = "PortBox";                          // ComboBox1
inline constexpr char kPortStateLabel[] = "PortStateLabel";            // what the port is doing
inline constexpr char kPublisherLogo[] = "PublisherLogo";              // Image1
inline constexpr char kDownloadPanel[] = "DownloadPanel";              // Panel1, around the program and the transfer
inline constexpr char kProgramToSend[] = "ProgramToSend";              // Memo2
inline constexpr char kStartDownloadButton[] = "StartDownloadButton";  // Button6, 下載
inline constexpr char kLeaveDownloadButton[] = "LeaveDownloadButton";  // Button5, 退出下載
inline constexpr char kPublisherAddress[] = "PublisherAddress";        // Label2

// The transfer panel's parts.
inline constexpr char kTransferPanel[] = "TransferPanel";
inline constexpr char kTransferStep[] = "TransferStep";            // Label3
inline constexpr char kTransferBar[] = "TransferBar";              // ProgressBar1
inline constexpr char kTransferDetail[] = "TransferDetail";        // Label4
inline constexpr char kTransferLogSwitch[] = "TransferLogSwitch";  // CheckBox1, 詳細
inline constexpr char kTransferLog[] = "TransferLog";              // Memo1

}  // namespace varnoki::gui
