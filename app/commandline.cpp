#include "commandline.h"

#include "cli/standardoutput.h"
#include "cli/unknownoption.h"
#include "log/echoedargument.h"

#include <QCommandLineParser>

#include <cstdio>

namespace kv {

namespace {

constexpr int kExitUsage = 2;

const QCommandLineOption &helpOption()
{
    static const QCommandLineOption option(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    return option;
}

const QCommandLineOption &versionOption()
{
    static const QCommandLineOption option(QStringLiteral("version"));
    return option;
}

QString usageText()
{
    return QStringLiteral("usage: kestrovane [--help | --version]\n"
                          "  Opens the entry window on today (UTC); the day files are kept in\n"
                          "  ~/Kestrovane/data. Qt's own options (such as -platform) are taken too.\n"
                          "  --help      show this text\n"
                          "  --version   show the version\n");
}

void addOptions(QCommandLineParser &parser)
{
    parser.addOption(helpOption());
    parser.addOption(versionOption());
}

} // namespace

std::optional<int> answerHelpOrVersion(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    addOptions(parser);
    // Qt's own options are not known here; they do not hide --help.
    parser.parse(arguments);
    QString text;
    if (parser.isSet(helpOption()))
        text = usageText();
    else if (parser.isSet(versionOption()))
        text = QStringLiteral("kestrovane " KESTROVANE_VERSION "\n");
    else
        return std::nullopt;
    StandardOutput output;
    if (output.write(text.toUtf8()) && output.close())
        return 0;
    std::fputs("kestrovane: standard output cannot be written\n", stderr);
    return 1;
}

std::optional<int> refuseOtherArguments(const QStringList &arguments)
{
    QCommandLineParser parser;
    addOptions(parser);
    QString problem;
    if (!parser.parse(arguments)) {
        problem = unknownOptionProblem(parser);
        if (problem.isEmpty())
            problem = parser.errorText();
    } else if (!parser.positionalArguments().isEmpty()) {
        problem = QStringLiteral("unexpected argument \"%1\"; the program takes no arguments")
                      .arg(echoedArgument(parser.positionalArguments().first()));
    } else {
        return std::nullopt;
    }
    std::fputs(QStringLiteral("kestrovane: %1\n%2").arg(problem, usageText()).toUtf8().constData(), stderr);
    return kExitUsage;
}

} // namespace kv
