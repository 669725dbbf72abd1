#pragma once

#include <QGroupBox>

namespace kv {

// A captioned group of the entry panel. With the entry window's style it
// draws its etched frame line and its caption and nothing inside them, so
// a paint of its inside alone (where an option or check box in it changed
// or a pad came or went) draws none of its pixels and is left out; any
// other paint draws the group as always.
class CaptionedGroup final : public QGroupBox {
    Q_OBJECT
public:
    CaptionedGroup(const QString &caption, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool insideAlone(const QRegion &region) const;
};

} // namespace kv
