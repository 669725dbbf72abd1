#include "ui/programicon.h"

#include "ui/applicationwide.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <array>

namespace kv {

namespace {

struct Picture {
    int side;
    const char *path;
};

// The pictures the icon is drawn from, smallest first.
constexpr std::array<Picture, 2> kPictures{
    {{64, ":/kestrovane/kestrovane-64.png"}, {256, ":/kestrovane/kestrovane-256.png"}}};

// An icon whose pictures are decoded when first asked for. The picture for
// a size is the one a standard icon of both pictures would take: the
// smallest covering the size's area, else the largest. Each picture decoded
// goes into a standard icon, which does the scaling, the modes and the
// caching as it does for any icon: a picture it has not been given is one
// it would not have chosen.
class ProgramIconEngine final : public QIconEngine {
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        decodedFor(rect.size() * ratio).paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = pictureFor(size).side;
        QSize actual(side, side);
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return decodedFor(size).pixmap(size, 1.0, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        if (mode != QIcon::Normal || state != QIcon::Off)
            return {};
        QList<QSize> sizes;
        for (const Picture &picture : kPictures)
            sizes.append(QSize(picture.side, picture.side));
        return sizes;
    }

    QIconEngine *clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("kestrovane-program-icon"); }
    bool isNull() override { return false; }

    void virtual_hook(int id, void *data) override
    {
        if (id == QIconEngine::IsNullHook) {
            *static_cast<bool *>(data) = false;
            return;
        }
        QIconEngine::virtual_hook(id, data);
    }

private:
    static const Picture &pictureFor(const QSize &size)
    {
        const qint64 area = qint64(size.width()) * size.height();
        for (const Picture &picture : kPictures) {
            if (qint64(picture.side) * picture.side >= area)
                return picture;
        }
        return kPictures.back();
    }

    const QIcon &decodedFor(const QSize &size)
    {
        const Picture &picture = pictureFor(size);
        const auto index = std::size_t(&picture - kPictures.data());
        if (!m_decoded[index]) {
            m_icon.addPixmap(QPixmap(QString::fromLatin1(picture.path)));
            m_decoded[index] = true;
        }
        return m_icon;
    }

    QIcon m_icon;
    std::array<bool, kPictures.size()> m_decoded{};
};

} // namespace

QIcon programIcon()
{
    // The pictures go with the application that drew them.
    return applicationWide<QIcon>([] { return new QIcon(new ProgramIconEngine); });
}

} // namespace kv
