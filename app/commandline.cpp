/*
 * Settles the command line in three steps, each giving an exit status to end with, or nothing when
 * the start may go on. Help and version are looked for first, in the raw arguments. With no sign
 * of a display, the raw arguments are then stripped of Qt's options and put through the same
 * refusal that later judges what a started Qt has left over. Both parsers are filled from one
 * shared pair of options, so they accept the same spellings.
 */
#include "commandline.h"

#include "cli/standardoutput.h"
#include "cli/unknownoption.h"
#include "cli/echoedargument.h"

#include <QCommandLineParser>

#include <cstdio>

namespace kv {

namespace {

// Differs from the 1 returned when standard output fails, so a caller can tell misuse from a
// failed write.
constexpr int kExitUsage = 2;

// Built on first use and then shared, so isSet() asks for the very option that addOptions()
// registered.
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
    return QStringLiteral(
        "usage: kestrovane [--help | --version]\n"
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

// Qt's own options as its documentation lists them for the GUI and the
// widgets (taken with one or two dashes), and whether each takes a value.
bool isQtOption(const QString &argument, bool &takesValue)
{
    static const QStringList withValue = {QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
                                          QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
                                          QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
                                          QStringLiteral("qwindowtitle"),    QStringLiteral("session"),
                                          QStringLiteral("display"),         QStringLiteral("geometry"),
                                          QStringLiteral("style"),           QStringLiteral("stylesheet"),
                                          QStringLiteral("title"),           QStringLiteral("name")};
    static const QStringList switches = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                         QStringLiteral("nograb"), QStringLiteral("dograb"), QStringLiteral("sync")};
    QString name = argument;
    // Two dashes are cut to one, so both spellings go through the same test; a lone "-" or "--"
    // ends as an empty name, which is in no list.
    if (name.startsWith(QLatin1String("--")))
        name.remove(0, 1);
    if (!name.startsWith(QLatin1Char('-')))
        return false;
    name.remove(0, 1);
    const qsizetype equals = name.indexOf(QLatin1Char('='));
    // A value joined by "=" leaves the next argument alone: "--platform=xcb" gives the name
    // "platform" with takesValue false, a bare "-platform" gives true.
    takesValue = equals < 0 && withValue.contains(name);
    const QString bare = equals < 0 ? name : name.left(equals);
    return withValue.contains(bare) || switches.contains(bare) || bare == QLatin1String("qmljsdebugger");
}

// Without a display Qt cannot start, and ends the program with its own
// abort: what is surely no option of Qt is refused before it starts.
bool hasDisplay(const QStringList &arguments)
{
    // A variable that is set but empty counts as no display.
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!qEnvironmentVariableIsEmpty(variable))
            return true;
    }
    return arguments.contains(QStringLiteral("-platform")) || arguments.contains(QStringLiteral("--platform"));
}

QStringList withoutQtOptions(const QStringList &arguments)
{
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        bool takesValue = false;
        // The program's name at index 0 is kept, since QCommandLineParser skips the first entry of
        // its list.
        if (i > 0 && isQtOption(arguments.at(i), takesValue)) {
            // Steps over the value too: "kestrovane -style fusion --foo" leaves "kestrovane
            // --foo". If the value is missing at the end, the index only passes the size and the
            // loop stops.
            i += takesValue ? 1 : 0;
            continue;
        }
        rest << arguments.at(i);
    }
    return rest;
}

} // namespace

std::optional<int> refuseBeforeQtStarts(int argc, char *argv[])
{
    QStringList arguments;
    // QCoreApplication::arguments() needs an application object, and none exists yet, so argv is
    // decoded here.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (hasDisplay(arguments))
        return std::nullopt;
    return refuseOtherArguments(withoutQtOptions(arguments));
}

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
    // Help is asked for first, so it wins when both options are given.
    if (parser.isSet(helpOption()))
        text = usageText();
    else if (parser.isSet(versionOption()))
        text = QStringLiteral("kestrovane " KESTROVANE_VERSION "\n");
    else
        return std::nullopt;
    StandardOutput output;
    // Success needs the close as well as the write; if either fails, the status is 1.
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
        // The parser's own wording stands in when no unknown option is reported.
        if (problem.isEmpty())
            problem = parser.errorText();
    } else if (!parser.positionalArguments().isEmpty()) {
        problem = QStringLiteral("unexpected argument \"%1\"; the program takes no arguments")
                      .arg(echoedArgument(parser.positionalArguments().first()));
    } else {
        return std::nullopt;
    }
    // Both places are filled in one call, so a "%2" inside an echoed argument is not taken for a
    // place to fill.
    std::fputs(QStringLiteral("kestrovane: %1\n%2").arg(problem, usageText()).toUtf8().constData(), stderr);
    return kExitUsage;
}

} // namespace kv
