/*
 * Construction swaps in an empty update handler; destruction restores the previous one, so nest
 * strictly.
 */
#include "ui/unheardcontrols.h"

namespace kv {

namespace {

void keepBack(QAccessibleEvent *)
{
}

} // namespace

UnheardControls::UnheardControls() : m_before(QAccessible::installUpdateHandler(keepBack))
{
}

UnheardControls::~UnheardControls()
{
    QAccessible::installUpdateHandler(m_before);
}

} // namespace kv
