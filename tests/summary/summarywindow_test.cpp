/*
 * Opens SummaryWindow on fixed lines and checks its layout, its texts and what its two buttons do,
 * finding the widgets by object name. Printing goes through a callback given to the constructor,
 * so the test collects the reports in a vector and needs no printer. Qt needs a QApplication
 * before a widget is made, so each test calls ensureApplication first.
 */
#include "summary/ui/summarywindow.h"

#include "print/reportlayout.h"

#include <QApplication>
#include <QLabel>
#include <QAbstractItemView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// The statics are set up on the first call and later calls reuse them. QApplication keeps
// references to argc and argv, so these must live as long as it does.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "form3_tests";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    (void)app;
}

template <typename T> T *child(const QWidget &window, const char *name)
{
    T *widget = window.findChild<T *>(QLatin1String(name));
    // A missing widget is recorded as a failure but the null pointer is still returned, so callers
    // must assert before they use it.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

const QStringList kLines = {QStringLiteral("PREV  moderate rain"), QStringLiteral("01:00 squall")};

} // namespace

TEST(SummaryWindow, ShowsTheSummaryWithDateAndLocalTime)
{
    ensureApplication();
    // The print callback is left empty, as this test never presses Print.
    SummaryWindow window(QDate(2026, 3, 5), kLines, {});
    window.show();

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kestrovane - Weather Summary Remarks (LST)"));
    EXPECT_TRUE(window.isModal());
    EXPECT_EQ(window.size(), QSize(659, 564));
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());

    QAbstractItemView *list = child<QAbstractItemView>(window, "List1");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), kLines[0]);
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), kLines[1]);
    EXPECT_EQ(list->geometry(), QRect(7, 7, 645, 511));

    QLabel *date = child<QLabel>(window, "Label1");
    QLabel *time = child<QLabel>(window, "Label4");
    ASSERT_TRUE(date && time);
    // Day comes before month and neither is padded, so 5 March 2026 reads 5/3/2026.
    EXPECT_EQ(date->text(), QStringLiteral("Date: 5/3/2026"));
    EXPECT_EQ(time->text(), QStringLiteral("Time: LST"));
    EXPECT_EQ(date->geometry(), QRect(7, 532, 183, 22));
    EXPECT_EQ(time->geometry(), QRect(210, 532, 106, 22));
    EXPECT_DOUBLE_EQ(date->font().pointSizeF(), 14.25);
}

TEST(SummaryWindow, PrintSendsTheSummaryReportAndCloseEndsTheWindow)
{
    ensureApplication();
    // Declared before the window because the callback holds a reference to it.
    std::vector<PrintDocument> printed;
    SummaryWindow window(QDate(2026, 3, 5), kLines, [&](const PrintDocument &report, const QString &) {
        printed.push_back(report);
        return QString();
    });
    window.show();

    QPushButton *print = child<QPushButton>(window, "Command1");
    QPushButton *close = child<QPushButton>(window, "Command2");
    ASSERT_TRUE(print && close);
    EXPECT_EQ(print->text(), QStringLiteral("Print"));
    EXPECT_EQ(close->text(), QStringLiteral("Close"));
    EXPECT_TRUE(print->font().bold());
    EXPECT_EQ(print->geometry(), QRect(448, 525, 92, 36));
    EXPECT_EQ(close->geometry(), QRect(560, 525, 92, 36));

    QTest::mouseClick(print, Qt::LeftButton);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], summaryReport(QDate(2026, 3, 5), kLines));
    EXPECT_TRUE(window.isVisible());

    // The spy counts only signals sent after it is made, so it must exist before the click on
    // Close.
    QSignalSpy finished(&window, &QDialog::finished);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(printed.size(), 1u);
}
