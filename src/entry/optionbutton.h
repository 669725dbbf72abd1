#pragma once

#include <QButtonGroup>
#include <QRadioButton>

namespace kv {

// An option button of the entry panel: a radio button, so that assistive
// technology reads it as one. Its exclusivity comes from its container's
// OptionGroup, never from Qt's auto-exclusivity, which would also take in
// the options of the frames nested in the container.
class OptionButton final : public QRadioButton {
    Q_OBJECT
public:
    OptionButton(const QString &caption, QWidget *parent);
};

// The option buttons of one container: choosing one clears the others of the
// same container and no other option, before the chosen one's behaviour
// runs. The arrow keys move within the group and choose, as in every Qt
// radio group, and the whole group is one Tab stop: its chosen option, or
// its first while nothing is chosen.
class OptionGroup final : public QButtonGroup {
    Q_OBJECT
public:
    explicit OptionGroup(QObject *parent);

    void add(QAbstractButton *option);
    // Sets an option's value. Unlike a click, this may leave the group with
    // nothing chosen: the clearing of a pad does so.
    void setValue(QAbstractButton *option, bool chosen);

private:
    void moveTabStop();
};

} // namespace kv
