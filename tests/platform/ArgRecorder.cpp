// A program for the launcher's tests: writes the arguments it was started with, as a JSON array
// of strings, to the file named by ZEN_ARG_RECORD (whole or not at all).
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStringList>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString strOut = qEnvironmentVariable("ZEN_ARG_RECORD");
    if (strOut.isEmpty()) {
        return 2;
    }
    QJsonArray arrArgs;
    const QStringList listArgs = QCoreApplication::arguments();
    for (int i = 1; i < listArgs.size(); ++i) {
        arrArgs.append(listArgs[i]);
    }
    QSaveFile file(strOut);
    if (!file.open(QIODevice::WriteOnly)) {
        return 1;
    }
    file.write(QJsonDocument(arrArgs).toJson());
    return file.commit() ? 0 : 1;
}
