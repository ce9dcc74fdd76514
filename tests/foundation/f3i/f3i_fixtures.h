#pragma once
// Helpers of the container tests: fixture bytes and containers over bytes.
#include "foundation/f3i/f3ifile.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace orv::f3itest {

inline QString fixturePath(const char* name)
{
    return QStringLiteral(FIXTURE_DIR "/f3i/") + QLatin1String(name);
}

inline QByteArray fixture(const char* name)
{
    QFile f(fixturePath(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

inline std::unique_ptr<TF3IFile> overBytes(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return std::make_unique<TF3IFile>(&buffer, false);
}

inline std::unique_ptr<TF3IFile> newInMemory()
{
    return std::make_unique<TF3IFile>(static_cast<QIODevice*>(nullptr), true);
}

// Replaces the one occurrence of from; a fixture edit that misses fails.
inline QByteArray edited(QByteArray bytes, const QByteArray& from, const QByteArray& to)
{
    const qsizetype at = bytes.indexOf(from);
    EXPECT_GE(at, 0) << from.toStdString();
    EXPECT_EQ(bytes.indexOf(from, at + 1), -1) << from.toStdString();
    if (at >= 0)
        bytes.replace(at, from.size(), to);
    return bytes;
}

// Offset of the first stored byte of the block with this id.
inline qsizetype dataOffset(const QByteArray& bytes, const QByteArray& id)
{
    const qsizetype header = bytes.indexOf("_V_1.0.0 " + id + ' ');
    EXPECT_GE(header, 0);
    return bytes.indexOf('\n', header) + 1;
}

// The golden container copied into dir under name, readable only.
inline QString readOnlyGoldenCopy(const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    QFile::copy(fixturePath("golden.f3i"), path);
    QFile::setPermissions(path, QFile::ReadOwner);
    return path;
}

inline QByteArray bin(std::initializer_list<unsigned char> bytes)
{
    QByteArray out;
    for (unsigned char b : bytes)
        out.append(char(b));
    return out;
}

} // namespace orv::f3itest
