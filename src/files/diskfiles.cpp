// The data directory's files on disk, through the log's file writers.

#include "files/fileappending.h"
#include "files/filereading.h"
#include "files/filewriting.h"
#include "files/stationfiles.h"
#include "platform/filesystem.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kv {

namespace {

// A path's state in as few calls as the answer needs: a missing file costs
// one, which a range of days that mostly have no files asks thousands of
// times.
FileState stateOf(const QString &path)
{
    const platform::PathFacts facts = platform::factsOf(path);
    FileState state;
    state.isLink = facts.isLink;
    // The link flag is set before this return, so a name can be reported as a link although exists
    // stays false; the other fields keep their initial values.
    if (!facts.exists)
        return state;
    state.exists = true;
    state.isFile = facts.isFile;
    state.isDir = facts.isDir;
    state.size = facts.size;
    state.replaceable = facts.writable;
    state.stamp = {facts.identity.device, facts.identity.file, facts.size, facts.modifiedNs, facts.changedNs};
    return state;
}

// Keeps no fields: every call starts from the path alone, so nothing learned in one call can go
// stale in the next.
class DiskFiles final : public StationFiles {
public:
    FileState state(const QString &path) const override { return stateOf(path); }

    QByteArray read(const QString &path) const override
    {
        ReadingFile file(path);
        QByteArray bytes;
        // The size as opened is a hint only: the file is read to its end.
        qsizetype filled = 0;
        // One byte more than the size leaves room for the read that finds the end: a 100-byte file
        // gets 101 bytes, the first read may fill 100, and the next returns 0 without doubling the
        // buffer. It also keeps the buffer from being empty, where doubling would stay at 0 and a
        // read with no capacity would look like the end.
        bytes.resize(std::max<qint64>(file.size(), 0) + 1);
        for (;;) {
            if (filled == bytes.size())
                bytes.resize(bytes.size() * 2);
            const qsizetype n = file.read(bytes.data() + filled, bytes.size() - filled);
            if (n == 0)
                break;
            filled += n;
        }
        bytes.truncate(filled);
        return bytes;
    }

    void readInPieces(const QString &path, const std::function<void(const ByteSource &)> &consume) const override
    {
        ReadingFile file(path);
        // The source borrows the local reader, so consume must not keep it past its own return.
        consume([&](char *buffer, qsizetype capacity) { return file.read(buffer, capacity); });
    }

    QByteArray readAt(const QString &path, qint64 from, qint64 length) const override
    {
        ReadingFile file(path);
        file.seek(from);
        QByteArray bytes(static_cast<qsizetype>(length), Qt::Uninitialized);
        qsizetype got = 0;
        // A read may bring less than asked, so it repeats until the length is reached or the file
        // ends: 10 bytes asked for 4 before the end give 4, and the truncation below drops the
        // uninitialized rest.
        while (got < length) {
            const qsizetype n = file.read(bytes.data() + got, static_cast<qsizetype>(length) - got);
            if (n == 0)
                break;
            got += n;
        }
        bytes.truncate(got);
        return bytes;
    }

    bool createIfAbsent(const QString &path, const QByteArray &bytes) const override
    {
        return createFileIfAbsent(path, bytes);
    }
    bool fillIfEmpty(const QString &path, const QByteArray &bytes) const override { return fillEmptyFile(path, bytes); }
    void replace(const QString &path, const QByteArray &bytes) const override { replaceFile(path, bytes); }
    bool copyToNew(const QString &from, const QString &to) const override { return copyToNewFile(from, to); }
    void remove(const QString &path) const override { QFile::remove(path); }
    void appendSynced(const QString &path, qint64 at, const QByteArray &bytes) const override
    {
        writeAtEndSynced(path, at, bytes);
    }

    bool keepsWritesInMemory() const override { return false; }
    // Writes go straight to the disk, so there is nothing kept to forget.
    void forgetKept(const std::function<bool(const QString &)> &) const override {}
};

} // namespace

std::optional<QDateTime> fileChangeTime(const QString &path)
{
    return stateOf(path).changeTime();
}

std::shared_ptr<StationFiles> diskFiles()
{
    return std::make_shared<DiskFiles>();
}

} // namespace kv
