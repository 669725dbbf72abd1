/*
 * Shows the commands that have keys in a read-only modal table. The table is filled before the
 * dialog is sized, because the dialog takes its width from the table's columns. The command list
 * is read only during construction, so later changes to it do not reach an open window.
 */
#include "entry/keyswindow.h"

#include "ui/commandkeys.h"
#include "ui/windowsupport.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv {

namespace {

QTableWidget *keyTable(const std::vector<EntryCommand> &commands, QWidget *parent)
{
    auto *table = new QTableWidget(0, 3, parent);
    table->setObjectName(QStringLiteral("KeysTable"));
    table->setAccessibleName(QStringLiteral("Keys of the entry window"));
    table->setHorizontalHeaderLabels({QStringLiteral("Keys"), QStringLiteral("Button"), QStringLiteral("Command")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    for (const EntryCommand &command : commands) {
        // A command without keys runs from its button alone.
        if (command.keys.isEmpty())
            continue;
        // The count before insertion is the new last row's index, so skipped commands leave no
        // gap: if only the first and third of three commands have keys, they fill rows 0 and 1.
        const int row = table->rowCount();
        table->insertRow(row);
        const QString texts[] = {keyNames(command.keys), QString::fromLatin1(command.caption),
                                 QString::fromLatin1(command.what)};
        for (int column = 0; column < 3; ++column)
            table->setItem(row, column, new QTableWidgetItem(texts[column]));
    }
    // Widths are measured from the cells, so this has to follow the loop.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setCurrentCell(0, 0);
    return table;
}

} // namespace

KeysWindow::KeysWindow(const std::vector<EntryCommand> &commands, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("KeysWindow"));
    setWindowTitle(QStringLiteral("Kestrovane - Keys"));
    setWindowIcon(programIcon());
    setModal(true);
    QTableWidget *table = keyTable(commands, this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so pressing it emits rejected, not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addWidget(buttons);
    resize(table->horizontalHeader()->length() + 60, 420);
    // With the focus here, the arrow keys move through the rows at once.
    table->setFocus();
}

} // namespace kv
