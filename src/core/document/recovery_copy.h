#pragma once

// The copy of a chart with unsaved changes that lets a pupil's work survive a crash or a pulled
// plug. A file in the user's application data folder (never beside the document): a header of
// three lines, then the chart's document bytes as a save would write them.
//   VARNOKI-RECOVERY 1
//   the document's full path, UTF-8 (empty for an untitled chart)
//   when the copy was written, ISO 8601 with the time zone

#include <QDateTime>
#include <QString>
#include <optional>
#include <string>

namespace varnoki::document {

struct RecoveredChart {
    QString documentName;  // empty for a chart that had never been saved
    QDateTime writtenAt;
    std::string documentBytes;
};

class RecoveryCopy {
public:
    // The copy kept in the file at `path`, whose folder is made when the first copy is written.
    explicit RecoveryCopy(QString path);

    const QString& FilePath() const { return path_; }
    // Replaces the copy atomically: a crash while writing leaves the previous copy whole. Raises
    // varnoki::Error when the folder or the file cannot be written.
    void Write(const std::string& documentBytes, const QString& documentName, const QDateTime& now) const;
    // The copy, or nothing when there is none or it is not one of ours (a damaged header).
    std::optional<RecoveredChart> Read() const;
    void Remove() const;

private:
    QString path_;
};

}  // namespace varnoki::document
