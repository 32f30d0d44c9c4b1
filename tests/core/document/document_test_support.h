/*
 * Helpers shared by the document tests: fixture paths under the test data folder, whole-file reads
 * and writes of raw bytes through QFile, and appending a block with a chosen record to a chart.
 */
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <string>

#include "core/chart/chart.h"
#include "core/chart/record.h"

namespace varnoki::test_support {

inline QString DocumentFixture(const char* name) {
    return QString::fromUtf8(VARNOKI_TEST_DATA) + QStringLiteral("/documents/") + QString::fromUtf8(name);
}

// If the file cannot be opened, the failure is recorded and an empty string comes back.
inline std::string FileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

// ASSERT_TRUE in a void function returns on failure, so nothing is written when the file cannot be
// opened.
inline void WriteBytes(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Appends a block of `kind` carrying the record of `fields` (the default record when there are none).
inline chart::ObjectId AddBlock(chart::Chart& chart, chart::Kind kind, const chart::RecordFields& fields = {}) {
    const chart::ObjectId block = chart.AppendBlock(kind);
    if (!fields.empty()) chart.SetBlockRecord(block, chart::WriteRecord(kind, fields));
    return block;
}

}  // namespace varnoki::test_support
