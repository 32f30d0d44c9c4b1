/*
 * Qt Test cases for the help system. They check that each placeable kind has a page whose title
 * and plain-text summary match its palette caption and tooltip, and that every relative link and
 * picture on the pages exists. Others check that F1, the toolbar button and the chart menu open
 * the right page, also while a modal parameter dialog is up, and that search filters the contents
 * tree. The rest cover page line spacing, the help window's remembered size, the examples button
 * and the About box's version label. Each test builds a fresh main window through ShowMainWindow,
 * and the anonymous-namespace helpers supply data rows, flatten the contents tree and find or
 * click contents lines by title.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QWindow>

#include "core/chart/catalogue.h"
#include "core/document/shared_folder.h"
#include "core/text/big5.h"
#include "dialog_helper.h"
#include "gui/app/about_box_names.h"
#include "gui/common/app_info.h"
#include "gui/help/help_pages.h"
#include "gui/help/help_window.h"
#include "gui/help/help_window_names.h"
#include "main_window_fixture.h"
#include "qt_warnings.h"

using namespace varnoki;
using namespace varnoki::gui::testing;

namespace {

// The caption bytes of a kind row, passed through text::Big5ToUnicode; the result serves as a
// data-row name, as the expected page title and as the expected contents line.
QString Caption(const chart::KindRow& kind) { return text::Big5ToUnicode(kind.caption); }

// One row per kind that can be placed on a chart, named by its palette caption.
void KindRowsData() {
    // The column holds an int named kind, so every data-driven test fetches it with QFETCH(int,
    // kind) and turns it back with chart::Kind{kind}.
    QTest::addColumn<int>("kind");
    // Reserved rows are skipped, so a reserved kind gets no test rows at all.
    for (const chart::KindRow& kind : chart::KindRows())
        if (!kind.reserved()) QTest::newRow(qPrintable(Caption(kind))) << kind.Number();
}

// Flattens the contents tree depth first, putting a parent's own page before its children's pages.
// An entry with an empty page, such as a plain heading, adds nothing of its own but still adds its
// children: heading A with no page over pages B and C gives {B, C}.
std::vector<QString> AllPages(const std::vector<gui::help::ContentsEntry>& entries) {
    std::vector<QString> pages;
    for (const gui::help::ContentsEntry& entry : entries) {
        if (!entry.page.isEmpty()) pages.push_back(entry.page);
        for (const QString& page : AllPages(entry.children)) pages.push_back(page);
    }
    return pages;
}

gui::HelpWindow& Help(gui::MainWindow& window) { return window.Help(); }

// Clicks a toolbar button of the program's own, widening the window first so that it is in sight
// rather than behind the toolbar's "»".
void ClickToolbarButton(gui::MainWindow& window, const char* name) {
    // Only the width changes, to 720 pixels; QTRY_VERIFY2 then polls until the toolbar has laid
    // itself out again and fails with the button's name if the button never shows.
    window.resize(720, window.height());
    QTRY_VERIFY2(Find<QToolButton>(window, name)->isVisible(), name);
    ClickButton(window, name);
}

// Returns the first item at any depth whose column-0 text equals title exactly, or nullptr when
// none does, so callers can test the result; hidden items are found too.
QTreeWidgetItem* ContentsItem(gui::HelpWindow& help, const QString& title) {
    auto* contents = help.findChild<QTreeWidget*>(QLatin1String(kHelpContents));
    const QList<QTreeWidgetItem*> found = contents->findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

// Clicks a line of the contents through the window system, where a modal dialog would block it.
void ClickContents(gui::HelpWindow& help, const QString& title) {
    // The click goes to the help window's QWindow rather than to the tree widget, so it passes
    // through the window-system layer where modal blocking is applied.
    auto* contents = help.findChild<QTreeWidget*>(QLatin1String(kHelpContents));
    QTreeWidgetItem* item = ContentsItem(help, title);
    // QVERIFY2 returns only from this void helper; the calling test carries on and then fails on
    // its own page comparison.
    QVERIFY2(item, qPrintable(title));
    // Scrolling first puts the item's rectangle inside the viewport, so the centre point below
    // lands on the item and not on whatever else is shown there.
    contents->scrollToItem(item);
    const QPoint inViewport = contents->visualItemRect(item).center();
    // visualItemRect gives viewport coordinates, but the window-level click wants help-window
    // coordinates, hence the mapping up to &help.
    const QPoint inWindow = contents->viewport()->mapTo(&help, inViewport);
    QTest::mouseClick(help.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
}

}  // namespace

// Each private slot is one test case, and a slot ending in _data supplies the rows for the test of
// the same name, which then runs once per kind.
class HelpTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so a Qt warning raised anywhere in a
    // test fails it.
    void init() { varnoki::gui::testing::FailOnQtWarnings(); }

    void everyKindHasItsPageAndItsPaletteTooltipReadsFromIt_data() { KindRowsData(); }
    void everyKindHasItsPageAndItsPaletteTooltipReadsFromIt() {
        QFETCH(int, kind);
        auto window = ShowMainWindow();
        QVERIFY(window);
        // The pointer from FindKind is dereferenced without a check, because every fetched number
        // comes from a KindRows row.
        const chart::KindRow& row = *chart::FindKind(chart::Kind{kind});
        const QString page = gui::help::BlockPage(row.kind);
        // The page's title must be the palette caption, so that the palette and the help name a
        // block the same way.
        QCOMPARE(gui::help::PageTitle(page), Caption(row));
        const QString summary = gui::help::PageSummary(page);
        // More than 10 characters rules out an empty or stub summary; the summary is printed when
        // the check fails.
        QVERIFY2(summary.size() > 10, qPrintable(summary));
        // The summary is plain text: no Markdown marks are left for the tooltip to show.
        QVERIFY2(!summary.contains(QRegularExpression(QStringLiteral("[*`#\\[\\]]"))), qPrintable(summary));
        // Palette buttons are named kPaletteItemPrefix followed by the kind number in decimal, for
        // example the prefix plus "26".
        auto* item = Find<QToolButton>(*window, (kPaletteItemPrefix + QByteArray::number(kind)).constData());
        QCOMPARE(item->toolTip(), summary);
        // The page's contents line is the palette caption, under its palette group.
        QTreeWidgetItem* line = ContentsItem(Help(*window), Caption(row));
        QVERIFY(line);
        // parent() is dereferenced directly, so a kind's line must sit under a group heading,
        // never at the top level; row.group indexes PaletteGroups.
        QCOMPARE(line->parent()->text(0), text::Big5ToUnicode(chart::PaletteGroups()[row.group].caption));
    }

    void everyLinkAndPictureOfThePagesIsThere() {
        // Loads the resources so that the :/help paths resolve for PageText and QFile::exists.
        gui::InitResources();
        const std::vector<QString> pages = AllPages(gui::help::Contents());
        // A lower bound on the number of pages, so a contents tree that loses a branch fails here
        // rather than passing with fewer pages to check.
        QVERIFY(pages.size() >= 24 + 6 + 7);
        // Captures the target of a Markdown link or picture, the text between "](" and the next
        // ")".
        static const QRegularExpression target(QStringLiteral("\\]\\(([^)]+)\\)"));
        int links = 0;
        for (const QString& page : pages) {
            QVERIFY2(!gui::help::PageTitle(page).isEmpty(), qPrintable(page));
            for (const QRegularExpressionMatch& match : target.globalMatch(gui::help::PageText(page))) {
                const QString to = match.captured(1);
                // Web addresses are left out; only targets inside the resources are checked.
                if (to.startsWith(QLatin1String("http"))) continue;
                // Targets are relative to the page's own folder: for page :/help/keys.md and
                // target img/a.png the path checked is :/help/img/a.png, and cleanPath folds away
                // any "../".
                const QString path = QDir::cleanPath(QFileInfo(page).dir().filePath(to));
                QVERIFY2(QFile::exists(path), qPrintable(page + QStringLiteral(" → ") + to));
                ++links;
            }
        }
        // Guards against the pattern matching nothing, which would let every page pass unchecked.
        QVERIFY(links > 40);
    }

    void f1InAParameterDialogOpensItsBlocksPageAndTheHelpTakesClicks_data() { KindRowsData(); }
    void f1InAParameterDialogOpensItsBlocksPageAndTheHelpTakesClicks() {
        QFETCH(int, kind);
        auto window = ShowMainWindow();
        QVERIFY(window);
        // The palette click inserts a block of this kind and selects it, so the Return below opens
        // that block's dialog.
        ClickPalette(*window, chart::Kind{kind});
        // The kind as stored in the catalogue row is what the page after F1 is compared against.
        const chart::Kind shown = chart::FindKind(chart::Kind{kind})->kind;
        gui::HelpWindow& help = Help(*window);
        QString pageAfterF1;
        QString pageAfterClick;
        // The handler must be registered before Return opens the dialog; it runs while the
        // dialog's modal loop is going.
        auto answer = WhenDialogShows([&](gui::ParameterDialog& dialog) {
            QTest::keyClick(&dialog, Qt::Key_F1);
            pageAfterF1 = help.CurrentPage();
            // The dialog stays modal; the help beside it must still answer the mouse. The dialog is
            // closed whatever happened, so that a failure cannot leave the test waiting on it.
            if (QTest::qWaitForWindowExposed(&help)) ClickContents(help, QStringLiteral("編輯按鍵"));
            pageAfterClick = help.CurrentPage();
            ClickCancel(dialog);
        });
        // Return on the chart opens the selected block's parameter dialog. The checks come after
        // it because a failed QVERIFY inside the lambda would only return from the lambda.
        QTest::keyClick(View(*window).viewport(), Qt::Key_Return);
        QVERIFY(answer->shown);
        QCOMPARE(pageAfterF1, gui::help::BlockPage(shown));
        // The contents line clicked inside the dialog leads to this page.
        QCOMPARE(pageAfterClick, QStringLiteral(":/help/keys.md"));
        QVERIFY(help.isVisible());
    }

    void theHelpOpenedBeforeADialogTakesClicksWhileItIsOpen() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        gui::HelpWindow& help = Help(*window);
        // Here the help is already up before the dialog opens, so this checks that a window shown
        // earlier is not blocked by the later modal dialog.
        ClickToolbarButton(*window, kHelpButton);
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        ClickPalette(*window, chart::Kind::Delay);
        QString pageAfterClick;
        auto answer = WhenDialogShows([&](gui::ParameterDialog& dialog) {
            QTest::keyClick(&dialog, Qt::Key_F1);
            // No wait for exposure is needed here, as the help was exposed before the dialog
            // opened.
            ClickContents(help, QStringLiteral("文件"));
            pageAfterClick = help.CurrentPage();
            ClickCancel(dialog);
        });
        QTest::keyClick(View(*window).viewport(), Qt::Key_Return);
        QVERIFY(answer->shown);
        QCOMPARE(pageAfterClick, QStringLiteral(":/help/files.md"));
        // Once the dialog is gone, the help belongs to the main window again.
        QCOMPARE(help.windowHandle()->transientParent(), window->windowHandle());
    }

    void f1HelpButtonAndMenuOpenTheSelectedBlocksPageOrGettingStarted() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        gui::HelpWindow& help = Help(*window);
        // The insertion point of the new chart is selected: no block to tell about.
        KeyOnChart(*window, Qt::Key_F1);
        QTRY_VERIFY(help.isVisible());
        // With no block selected, the start page is shown, and its text must hold the phrase
        // checked below.
        QCOMPARE(help.CurrentPage(), gui::help::StartPage());
        QVERIFY(help.findChild<QTextBrowser*>(QLatin1String(kHelpBrowser))
                    ->toPlainText()
                    .contains(QStringLiteral("五個步驟")));
        // The help is closed between steps so that each QTRY_VERIFY(help.isVisible()) sees it
        // opened again by the next action.
        help.close();

        // The inserted Servo block becomes the selection, so F1 now has a block to open.
        ClickPalette(*window, chart::Kind::Servo);
        KeyOnChart(*window, Qt::Key_F1);
        QTRY_VERIFY(help.isVisible());
        QCOMPARE(help.CurrentPage(), gui::help::BlockPage(chart::Kind::Servo));
        help.close();

        // The toolbar's button and the chart's menu do what F1 does.
        window->Chart().Flow().Select(window->Chart().SpotRectangleAfter(window->Chart().Flow().SelectedObject()));
        ClickToolbarButton(*window, kHelpButton);
        QTRY_VERIFY(help.isVisible());
        QCOMPARE(help.CurrentPage(), gui::help::StartPage());
        auto* menuEntry = window->Commands().Action(gui::Command::Help);
        // The Help action must be on the chart view's own actions, which serve as its right-click
        // menu.
        QVERIFY(View(*window).actions().contains(menuEntry));
        QCOMPARE(menuEntry->text(), QStringLiteral("說明"));
        QCOMPARE(Find<QToolButton>(*window, kHelpButton)->toolTip(), QStringLiteral("說明 (F1)"));
    }

    void searchFindsABlockByItsCaption_data() { KindRowsData(); }
    void searchFindsABlockByItsCaption() {
        QFETCH(int, kind);
        auto window = ShowMainWindow();
        QVERIFY(window);
        gui::HelpWindow& help = Help(*window);
        // ShowPage opens the window, and it must become active so that the typed keys reach the
        // search field.
        help.ShowPage(gui::help::StartPage());
        QVERIFY(QTest::qWaitForWindowActive(&help));
        const chart::KindRow& row = *chart::FindKind(chart::Kind{kind});
        auto* search = help.findChild<QLineEdit*>(QLatin1String(kHelpSearch));
        search->setFocus();
        TypeCharacters(search, Caption(row));
        // Return must open the block's page even when other pages hold the same words.
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(help.CurrentPage(), gui::help::BlockPage(row.kind));
        // ContentsItem also finds hidden items, so isHidden is what shows whether the filter kept
        // the line.
        QVERIFY(!ContentsItem(help, Caption(row))->isHidden());
    }

    void searchLeavesOnlyThePagesThatHoldTheWords() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        gui::HelpWindow& help = Help(*window);
        auto* search = help.findChild<QLineEdit*>(QLatin1String(kHelpSearch));
        // In small letters, as a pupil may type it.
        search->setText(QStringLiteral("dialout"));
        // The download page's line is looked up by its title rather than by a literal, so the
        // check holds if that title is reworded.
        QVERIFY(!ContentsItem(help, gui::help::PageTitle(QStringLiteral(":/help/download.md")))->isHidden());
        QVERIFY(ContentsItem(help, QStringLiteral("舵機"))->isHidden());
        // A heading stays only while a page under it does.
        QVERIFY(ContentsItem(help, QStringLiteral("執行模塊"))->isHidden());
        // All capitals after an earlier all-small-letter search: matching ignores case either way.
        search->setText(QStringLiteral("SERVOE"));
        QVERIFY(!ContentsItem(help, QStringLiteral("舵機"))->isHidden());
        QVERIFY(!ContentsItem(help, QStringLiteral("執行模塊"))->isHidden());
        QVERIFY(ContentsItem(help, QStringLiteral("直行"))->isHidden());
        // Clearing the search shows every line again.
        search->clear();
        QVERIFY(!ContentsItem(help, QStringLiteral("直行"))->isHidden());
    }

    // Every page, the first and any opened later, has its lines set a little apart.
    void thePagesLinesStandALittleApart() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        gui::HelpWindow& help = Help(*window);
        auto* browser = help.findChild<QTextBrowser*>(QLatin1String(kHelpBrowser));
        // The start page is shown first and a block page afterwards, so the spacing must be
        // applied again on a page change and not only once.
        for (const QString& page : {gui::help::StartPage(), gui::help::BlockPage(chart::Kind::Drive)}) {
            help.ShowPage(page);
            int blocks = 0;
            for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next(), ++blocks) {
                // With ProportionalHeight, lineHeight is a percentage, so a value above 100 means
                // lines set wider than single spacing.
                QCOMPARE(block.blockFormat().lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
                QVERIFY(block.blockFormat().lineHeight() > 100);
            }
            // More than five blocks proves the loop walked a real page rather than an empty
            // document.
            QVERIFY2(blocks > 5, qPrintable(page));
        }
    }

    void theHelpWindowKeepsItsSizeForTheNextRun() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        window->Help().ShowPage(gui::help::StartPage());
        QVERIFY(QTest::qWaitForWindowExposed(&window->Help()));
        window->Help().resize(900, 640);
        // QTRY_COMPARE allows for the window system applying the resize later.
        QTRY_COMPARE(window->Help().size(), QSize(900, 640));
        // The first window is destroyed before the second is made, so the size must outlive the
        // window that set it.
        window.reset();

        auto next = ShowMainWindow();
        QVERIFY(next);
        QCOMPARE(next->Help().size(), QSize(900, 640));
    }

    void examplesButtonOpensAnExampleAsANewUntitledChart() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        const QString folder = document::ExamplesFolder();
        // The build tree keeps the examples where an installed program does.
        const QStringList examples = QDir(folder).entryList({QStringLiteral("*.lcs")});
        QVERIFY2(examples.contains(QStringLiteral("1-走正方形.lcs")), qPrintable(folder));
        // Every example a pupil can start from, and not the tests' English chart, which has no page.
        QStringList shipped = QDir(QStringLiteral(VARNOKI_EXAMPLES)).entryList({QStringLiteral("*.lcs")});
        // removeOne returns true only when the chart is present, so the test also fails if that
        // chart goes missing.
        QVERIFY(shipped.removeOne(QStringLiteral("patrol_robot.lcs")));
        // Both lists come from entryList with the same filter and sort, so they compare equal
        // exactly when the same files are present.
        QCOMPARE(examples, shipped);

        // Throws away what the prompter has recorded so far, so the next TakeShown holds only the
        // open prompt.
        window->Prompter().TakeShown();
        // Queues the answer the open prompt will give, since no real file dialog is shown.
        window->Prompter().QueueFileName(QDir(folder).filePath(QStringLiteral("1-走正方形.lcs")));
        ClickToolbarButton(*window, kExamplesButton);
        QCOMPARE(window->Prompter().TakeShown(), QStringList{QStringLiteral("open:流程圖文件(*.lcs) in ") + folder});
        // The example holds six blocks; the window title staying the application title shows that
        // the chart was opened untitled.
        QCOMPARE(window->Chart().BlockCount(), 6);
        QCOMPARE(window->windowTitle(), gui::kApplicationTitle);
        QVERIFY(StatusLine(*window).contains(QStringLiteral("1-走正方形")));

        // Saving asks for a name of the pupil's own; the example is not written over.
        ClickButton(*window, kSaveChartButton);
        // The save prompt names no folder, unlike the open prompt, so the example's folder is not
        // offered as the place to save.
        QCOMPARE(window->Prompter().TakeShown(), QStringList{QStringLiteral("save:流程圖文件(*.lcs)")});
        QCOMPARE(Find<QToolButton>(*window, kExamplesButton)->toolTip(), QStringLiteral("範例"));
    }

    void theAboutBoxNamesTheVersion() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        auto* about = window->findChild<QDialog*>(QLatin1String(kAboutBox));
        // The version text on the About box's label must match exactly.
        QCOMPARE(about->findChild<QLabel*>(QLatin1String(kVersionLabel))->text(), QStringLiteral("版本:2.0"));
    }
};

VARNOKI_GUI_TEST_MAIN(HelpTest)
#include "test_help.moc"
