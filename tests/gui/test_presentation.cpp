/*
 * Checks that captions laid out by LayOutCaption stay within their box in width and height, and
 * that a caption is cut only with a trailing "…". It also checks that, once InstallQtTranslations
 * has run, the Save and Cancel buttons of Qt's own file dialog and the standard message-box
 * buttons carry Chinese text. The translations are installed once for the whole application, in
 * initTestCase, before any dialog is built.
 */
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "draw/caption_layout.h"
#include "draw/fonts.h"
#include "gui/common/translations.h"
#include "qt_warnings.h"

using namespace varnoki;

// What a pupil reads: block captions that fit their blocks, and Qt's own dialogs in Chinese.
class PresentationTest : public QObject {
    Q_OBJECT

private slots:
    void init() { varnoki::gui::testing::FailOnQtWarnings(); }

    // QtTest runs this once, before the first init, so the translators are in place for every
    // test.
    void initTestCase() {
        varnoki::gui::testing::FailOnQtWarnings();
        gui::InstallQtTranslations(*QCoreApplication::instance());
    }

    // The box heights are 32 and 40, with the same width of 86.
    void captionsBreakBetweenWordsAndEndWithAnEllipsis() {
        const QFont font = draw::MingFont(16, true);
        const QSize block(86, 32), tall(86, 40);
        struct Case {
            QString text;
            QSize box;
            QStringList lines;
        };
        const Case cases[] = {
            {QStringLiteral("直行"), block, {QStringLiteral("直行")}},
            // A name goes to the next line whole instead of losing its last letter.
            {QStringLiteral("標號:patrol"), block, {QStringLiteral("標號:"), QStringLiteral("patrol")}},
            // Longer than the block: broken between its characters.
            {QStringLiteral("abcdefghijklmnop"), tall, {}},
            // More lines than the block holds: the last one shown ends in "…".
            {QStringLiteral("調用子程序:turn_left_twice"), block, {}},
        };
        for (const Case& c : cases) {
            const draw::CaptionLayout layout = draw::LayOutCaption(c.text, font, c.box);
            // Every case must fit: line count times line height within the box height, and each
            // line no wider than the box.
            QVERIFY2(layout.lines.size() * layout.lineHeight <= c.box.height(), qPrintable(c.text));
            for (const QString& line : layout.lines)
                QVERIFY2(QFontMetricsF(font).horizontalAdvance(line) <= c.box.width(), qPrintable(line));
            // Cases with no expected lines are checked only by the general rules here and by the
            // checks after the loop.
            if (!c.lines.isEmpty()) QCOMPARE(layout.lines, c.lines);
            if (layout.elided) {
                QVERIFY(layout.lines.last().endsWith(QStringLiteral("…")));
            } else {
                // When nothing is elided, joining the lines must rebuild the text minus its
                // spaces. So breaking may drop only spaces, never a character.
                QCOMPARE(layout.lines.join(QString()), QString(c.text).remove(QLatin1Char(' ')));
            }
        }
        // The 16 letters fill two lines of the 40-high box. The long call caption is elided at
        // height 32 but fits whole at height 64.
        QVERIFY(draw::LayOutCaption(QStringLiteral("abcdefghijklmnop"), font, tall).lines.size() == 2);
        QVERIFY(draw::LayOutCaption(QStringLiteral("調用子程序:turn_left_twice"), font, block).elided);
        QVERIFY(!draw::LayOutCaption(QStringLiteral("調用子程序:turn_left_twice"), font, QSize(86, 64)).elided);
    }

    void fileDialogsAndStandardButtonsSpeakChinese() {
        QFileDialog dialog(nullptr, QString(), QDir::tempPath());
        // Qt's own widget dialog is used instead of the platform one, so findChild can reach its
        // button box. Save mode makes that box show a Save button.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        const QString save = buttons->button(QDialogButtonBox::Save)->text();
        const QString cancel = buttons->button(QDialogButtonBox::Cancel)->text();
        QVERIFY2(save.contains(QStringLiteral("儲存")), qPrintable(save));
        QVERIFY2(cancel.contains(QStringLiteral("取消")), qPrintable(cancel));

        QMessageBox box(QMessageBox::Warning, QStringLiteral("警告"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        for (QMessageBox::StandardButton button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
            const QString text = box.button(button)->text();
            // Two or more Latin letters in a row would mean an English word. A single shortcut
            // letter, as in "(&Y)", still passes.
            QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}"))), qPrintable(text));
        }
    }
};

VARNOKI_GUI_TEST_MAIN(PresentationTest)
#include "test_presentation.moc"
