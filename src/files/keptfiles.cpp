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
        if (!it->second)
            return state; // removed
        state.exists = true;
        state.isFile = true;
        state.size = it->second->size();
        // A file marked read-only on disk stays so.
        state.replaceable = m_disk->state(path).replaceable;
        return state;
    }

    QByteArray read(const QString &path) const override
    {
        const auto it = m_kept.find(path);
        if (it == m_kept.end())
            return m_disk->read(path);
        if (!it->second)
            throw LogError::inFile(path, QStringLiteral("cannot be opened: No such file or directory"));
        return *it->second;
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
        m_kept[path] = bytes;
        return true;
    }

    bool fillIfEmpty(const QString &path, const QByteArray &bytes) const override
    {
        const FileState now = state(path);
        if (!now.exists)
            throw LogError::inFile(path, QStringLiteral("cannot be written: No such file or directory"));
        if (now.size > 0)
            return false;
        m_kept[path] = bytes;
        return true;
    }

    void replace(const QString &path, const QByteArray &bytes) const override { m_kept[path] = bytes; }

    bool copyToNew(const QString &from, const QString &to) const override
    {
        if (state(to).exists)
            return false;
        m_kept[to] = read(from);
        return true;
    }

    void remove(const QString &path) const override
    {
        if (m_disk->state(path).exists)
            m_kept[path] = std::nullopt;
        else
            m_kept.erase(path);
    }

    void appendSynced(const QString &path, qint64 at, const QByteArray &bytes) const override
    {
        QByteArray now = state(path).exists ? read(path) : QByteArray();
        now.truncate(at);
        m_kept[path] = now + bytes;
    }

    bool keepsWritesInMemory() const override { return true; }

    void forgetKept(const std::function<bool(const QString &)> &which) const override
    {
        std::erase_if(m_kept, [&](const auto &entry) { return which(entry.first); });
    }

private:
    std::shared_ptr<const StationFiles> m_disk;
    // A path without bytes was removed here although the disk has it.
    mutable std::map<QString, std::optional<QByteArray>> m_kept;
};

} // namespace

std::shared_ptr<StationFiles> keptInMemoryOver(std::shared_ptr<const StationFiles> disk)
{
    return std::make_shared<KeptFiles>(std::move(disk));
}

} // namespace kv
