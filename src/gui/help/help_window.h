#pragma once

#include <QWidget>

class QLineEdit;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace varnoki::gui {

// The help window: a search box over the contents list on the left, the page on the right. It stays
// open beside the main window (and beside a parameter dialog that asked for it) and keeps its size
// from one run to the next.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows `page` (a path under :/help/) and brings the window to the front. `asker` is the window
    // the request came from; a modal dialog there would otherwise keep every click from the help.
    void ShowPage(const QString& page, QWidget* asker = nullptr);
    // The page shown now, as a path under :/help/.
    QString CurrentPage() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildContents();
    // Leaves visible the pages whose title or text holds `words`, and the headings over them.
    void Filter(const QString& words);
    // Opens the shown page that best matches the search words.
    void OpenBestMatch();
    void SelectInContents(const QString& page);

    QLineEdit* search_;
    QTreeWidget* contents_;
    QTextBrowser* browser_;
};

}  // namespace varnoki::gui
