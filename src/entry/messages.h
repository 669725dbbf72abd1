#pragma once

#include <QString>

class QWidget;

namespace kv {

// The questions and notices of the entry window. The program asks through
// modal message boxes; tests answer through a script.
class Messages {
public:
    virtual ~Messages() = default;
    // A request with only OK, "Kestrovane REQUEST".
    virtual void request(const QString &text) = 0;
    // A confirmation with OK and Cancel, "Kestrovane WARNING!"; true for OK.
    virtual bool confirm(const QString &text) = 0;
    // A notice with only OK, "Kestrovane INFORMATION".
    virtual void inform(const QString &text) = 0;
    // A warning with only OK, "Kestrovane WARNING!"; the program goes on.
    virtual void warn(const QString &text) = 0;
    // A failure that ends the program, "Kestrovane WARNING!" with only OK;
    // the program's boxes also echo it to stderr as "kestrovane: <text>".
    virtual void fail(const QString &text) = 0;
};

// Message boxes without icon.
class MessageBoxes final : public Messages {
public:
    explicit MessageBoxes(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }

    void request(const QString &text) override;
    bool confirm(const QString &text) override;
    void inform(const QString &text) override;
    void warn(const QString &text) override;
    void fail(const QString &text) override;

private:
    QWidget *m_parent;
};

} // namespace kv
