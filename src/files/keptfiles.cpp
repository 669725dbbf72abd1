// The overlay of a store that keeps its writes in memory: what it would
// have written, by path, as it would stand on disk now; every other path
// is read from the disk.

#include "dayfile/logerror.h"
#include "files/stationfiles.h"

#include <cstring>
#include <map>
#include <optional>

namespace kv {

namespace {

class KeptFiles final : public StationFiles {
public:
    explicit KeptFiles(std::shared_ptr<const StationFiles> disk) : m_disk(std::move(disk)) {}

    FileState state(const QString &path) const override
    {
        const auto it = m_kept.find(path);
        if (it == m_kept.end())
            return m_disk->state(path);
        FileState state;
        if (!it->second.bytes)
            return state; // removed
        state.exists = true;
        state.isFile = true;
        state.size = it->second.bytes->size();
        state.replaceable = it->second.replaceable;
        return state;
    }

    QByteArray read(const QString &path) const override
    {
        const auto it = m_kept.find(path);
        if (it == m_kept.end())
            return m_disk->read(path);
        if (!it->second.bytes)
            throw LogError::inFile(path, QStringLiteral("cannot be opened: No such file or directory"));
        return *it->second.bytes;
    }

    QByteArray readAt(const QString &path, qint64 from, qint64 length) const override
    {
        if (m_kept.find(path) == m_kept.end())
            return m_disk->readAt(path, from, length);
        return read(path).mid(static_cast<qsizetype>(from), static_cast<qsizetype>(length));
    }

    void readInPieces(const QString &path, const std::function<void(const ByteSource &)> &consume) const override
    {
        if (m_kept.find(path) == m_kept.end()) {
            m_disk->readInPieces(path, consume);
            return;
        }
        const QByteArray bytes = read(path);
        qsizetype offset = 0;
        consume([&](char *buffer, qsizetype capacity) {
            const qsizetype n = std::min(capacity, bytes.size() - offset);
            std::memcpy(buffer, bytes.constData() + offset, static_cast<std::size_t>(n));
            offset += n;
            return n;
        });
    }

    bool createIfAbsent(const QString &path, const QByteArray &bytes) const override
    {
        const FileState now = state(path);
        if (now.exists || now.isLink)
            return false;
        keep(path, bytes, &now);
        return true;
    }

    bool fillIfEmpty(const QString &path, const QByteArray &bytes) const override
    {
        const FileState now = state(path);
        if (!now.exists)
            throw LogError::inFile(path, QStringLiteral("cannot be written: No such file or directory"));
        if (now.size > 0)
            return false;
        keep(path, bytes, &now);
        return true;
    }

    void replace(const QString &path, const QByteArray &bytes) const override { keep(path, bytes); }

    bool copyToNew(const QString &from, const QString &to) const override
    {
        if (state(to).exists)
            return false;
        keep(to, read(from));
        return true;
    }

    void remove(const QString &path) const override
    {
        if (m_disk->state(path).exists)
            m_kept[path] = {std::nullopt, true};
        else
            m_kept.erase(path);
    }

    void appendSynced(const QString &path, qint64 at, const QByteArray &bytes) const override
    {
        QByteArray now = state(path).exists ? read(path) : QByteArray();
        now.truncate(at);
        keep(path, now + bytes);
    }

    bool keepsWritesInMemory() const override { return true; }

    void forgetKept(const std::function<bool(const QString &)> &which) const override
    {
        std::erase_if(m_kept, [&](const auto &entry) { return which(entry.first); });
    }

private:
    // What a path holds here; without bytes, removed here although the
    // disk has it. A file marked read-only on disk stays so: the mark is
    // taken once, when the path is first kept, so that reading a kept file
    // asks nothing of the disk.
    struct Kept {
        std::optional<QByteArray> bytes;
        bool replaceable = true;
    };

    // `known`: the path's state as just asked, when it was.
    void keep(const QString &path, QByteArray bytes, const FileState *known = nullptr) const
    {
        const auto it = m_kept.find(path);
        if (it != m_kept.end()) {
            it->second.bytes = std::move(bytes);
            return;
        }
        const FileState onDisk = known ? *known : m_disk->state(path);
        m_kept[path] = {std::move(bytes), !onDisk.exists || onDisk.replaceable};
    }

    std::shared_ptr<const StationFiles> m_disk;
    mutable std::map<QString, Kept> m_kept;
};

} // namespace

std::shared_ptr<StationFiles> keptInMemoryOver(std::shared_ptr<const StationFiles> disk)
{
    return std::make_shared<KeptFiles>(std::move(disk));
}

} // namespace kv
