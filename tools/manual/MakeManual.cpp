// Turns a manual's Markdown source into a PDF: make_manual <source.md> <out.pdf> <font family>.
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextStream>
#include <QtDebug>

namespace {

// Reads the source text, lays it out as a QTextDocument and prints that through a QPdfWriter. main
// checks the arguments, ReadSource fills the text, and WritePdf prints to a side file and renames
// it to the output name. The application object has to exist before WritePdf runs, since fonts and
// text layout depend on it.
bool ReadSource(const QString& strPath, QString* pstrText)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug("make_manual ReadSource QFile::open Fail path=%s error=%s", qUtf8Printable(strPath),
               qUtf8Printable(file.errorString()));
        return false;
    }
    *pstrText = QString::fromUtf8(file.readAll());
    return true;
}

QString TitleOf(const QString& strMarkdown)
{
    // Only the first line counts: "# User Guide\r" gives "User Guide", as trimmed() also drops a
    // carriage return, while "## Part" gives a null string.
    const QString strFirst = strMarkdown.section(QLatin1Char('\n'), 0, 0);
    return strFirst.startsWith(QLatin1String("# ")) ? strFirst.mid(2).trimmed() : QString();
}

bool WritePdf(const QString& strMarkdown, const QString& strOut, const QString& strFamily)
{
    QTextDocument doc;
    QFont font(strFamily);
    font.setPointSizeF(10.5);
    doc.setDefaultFont(font);
    doc.setDefaultStyleSheet(QStringLiteral("table { border-collapse: collapse; } td, th { padding: 3px 8px; }"));
    doc.setMarkdown(strMarkdown);

    // Written beside the target and renamed over it, so a broken run leaves no half file.
    const QString strTemp = strOut + QStringLiteral(".part");
    {
        // The inner block destroys the writer, and so closes its file, before the rename.
        QPdfWriter writer(strTemp);
        writer.setTitle(TitleOf(strMarkdown));
        writer.setCreator(QStringLiteral("Zentravo"));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18)));
        doc.print(&writer);
    }
    // QFile::rename does not replace an existing file, so the old output has to go first.
    QFile::remove(strOut);
    if (!QFile::rename(strTemp, strOut)) {
        qDebug("make_manual WritePdf QFile::rename Fail from=%s to=%s", qUtf8Printable(strTemp), qUtf8Printable(strOut));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Must be set before QGuiApplication is constructed, because the platform plugin is loaded
    // there; a value from the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList listArgs = QGuiApplication::arguments();
    if (listArgs.size() != 4) {
        QTextStream(stderr) << "usage: make_manual <source.md> <out.pdf> <font family>\n";
        return 2;
    }
    QString strMarkdown;
    if (!ReadSource(listArgs[1], &strMarkdown))
        return 1;
    return WritePdf(strMarkdown, listArgs[2], listArgs[3]) ? 0 : 1;
}
