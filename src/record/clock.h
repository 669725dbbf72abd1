#pragma once

#include <QDateTime>

namespace kv {

// The station's clock. The computer's clock is taken as UTC; tests fix "now".
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime nowUtc() const = 0;
    QDate todayUtc() const { return nowUtc().date(); }
};

class SystemClock final : public Clock {
public:
    QDateTime nowUtc() const override;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime now) : m_now(std::move(now)) {}
    QDateTime nowUtc() const override { return m_now; }
    void set(QDateTime now) { m_now = std::move(now); }

private:
    QDateTime m_now;
};

} // namespace kv
