// Draws every parameter dialog, loaded from its kind's default record, into OUTDIR/FormXxx.png, to
// hold each against the pixel table it was laid out from: take_dialog_screenshots OUTDIR
#include <QApplication>
#include <QDir>
#include <QWidget>

#include "chart/catalogue.h"
#include "chart/kind_table.h"
#include "common/fonts.h"
#include "common/prompts.h"
#include "dialogs/dispatch_table.h"
#include "dialogs/parameter_dialog.h"
#include "dialogs/parameter_dialogs.h"
#include "document/voice_words.h"

using namespace varnoki;

// Builds every parameter dialog the dispatch table names, once and under one owner widget, then
// walks the rows. For each row it fills the dialog from its kind's default record when the kind
// has fields, shows it, and saves a grab named after the dialog's objectName into the folder given
// as the only argument. It prints each saved path. A wrong argument count exits with 2; a folder
// or picture that cannot be written exits with 1.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    QApplication::setFont(gui::MingFont(12));
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) return 1;
    gui::Prompts prompts;
    QWidget owner;
    gui::ParameterDialogs dialogs(prompts, document::NumberedVoiceWords(), &owner);
    for (const gui::DispatchRow& row : gui::DispatchRows()) {
        gui::ParameterDialog* dialog = dialogs.Find(row.dialog);
        // The row's shape code is offset by kBlockShapeBase; subtracting it gives the number the
        // kind table is looked up by.
        const chart::KindSpec* spec = chart::FindKindSpec(row.shapeCode - chart::kBlockShapeBase);
        if (!dialog || !spec) continue;
        if (spec->HasFields())
            dialog->LoadFields(row.bindings,
                               chart::ReadFields(*spec, chart::Record::Parse(chart::BuildDefaultRecord(spec->kind))));
        dialog->show();
        // Lets the shown dialog lay out and paint before it is grabbed.
        QApplication::processEvents();
        const QString path = folder.filePath(dialog->objectName() + QStringLiteral(".png"));
        if (!dialog->grab().save(path)) return 1;
        dialog->hide();
        printf("%s\n", qPrintable(path));
    }
    return 0;
}
