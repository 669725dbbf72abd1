#include "ui/announcer.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>

namespace kv {

namespace {

// The announcer as assistive technology sees it: a notification named with
// its text, a child of its window that has no children of its own.
class AccessibleAnnouncer final : public QAccessibleInterface {
public:
    explicit AccessibleAnnouncer(Announcer *announcer) : m_announcer(announcer) {}

    bool isValid() const override { return m_announcer; }
    QObject *object() const override { return m_announcer; }
    QWindow *window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(&m_announcer->window());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_announcer->lastText() : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    Announcer *m_announcer;
};

QAccessibleInterface *announcerInterface(const QString &, QObject *object)
{
    if (auto *announcer = qobject_cast<Announcer *>(object))
        return new AccessibleAnnouncer(announcer);
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget &window) : QObject(&window), m_window(window)
{
    static const bool installed = [] {
        QAccessible::installFactory(announcerInterface);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("Announcer"));
}

void Announcer::announce(const QString &text)
{
    m_text = text;
    // The AT-SPI bridge passes on no alert event: there a notification that
    // shows is what a screen reader speaks. Other bridges take the alert.
    for (const QAccessible::Event type : {QAccessible::NameChanged, QAccessible::ObjectShow, QAccessible::Alert}) {
        QAccessibleEvent event(this, type);
        QAccessible::updateAccessibility(&event);
    }
    Q_EMIT announced(text);
}

} // namespace kv
