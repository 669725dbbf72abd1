#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace kv {

// Says a short text to assistive technology, as an alert: the result of a
// command that changes no focused control ("recorded", a new remark, a
// date). Screen readers speak what concerns the focused object or an
// alert; a label that changes is otherwise not heard. The announcer stands
// in the accessibility tree under its window as a notification whose name
// is the last text announced, shown anew (and sent as an alert) with each
// text; sighted users see nothing of it.
class Announcer final : public QObject {
    Q_OBJECT
public:
    explicit Announcer(QWidget &window);

    void announce(const QString &text);
    const QString &lastText() const { return m_text; }
    QWidget &window() const { return m_window; }

Q_SIGNALS:
    // Each text as it went out: for what else listens (a test, a log).
    void announced(const QString &text);

private:
    QWidget &m_window;
    QString m_text;
};

} // namespace kv
