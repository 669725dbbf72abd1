#pragma once

#include <QRadioButton>

namespace kv {

// An option button of the entry panel. Its group's exclusivity is kept by
// OptionGroup, not by Qt, so that the clearing of a pad can leave a group with
// nothing chosen. Clicking an option that is already chosen changes nothing
// (and so runs no behaviour), as with Qt's own exclusive radio buttons.
class OptionButton final : public QRadioButton {
    Q_OBJECT
public:
    OptionButton(const QString &caption, QWidget *parent);

protected:
    void nextCheckState() override;
};

// The option buttons of one container. Choosing one clears the others of the
// same container and no other option.
class OptionGroup {
public:
    void add(QAbstractButton *option) { m_options.push_back(option); }
    // Clears every option of the group except the one just chosen.
    void clearOthers(const QAbstractButton *chosen) const;

private:
    std::vector<QAbstractButton *> m_options;
};

} // namespace kv
