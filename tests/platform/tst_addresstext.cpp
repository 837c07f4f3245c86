// The address display form: no user name or password in any shown or logged address.
#include "AddressText.h"

#include <QtTest>

class TstAddressText : public QObject
{
    Q_OBJECT
private slots:
    void display_data();
    void display();
};

void TstAddressText::display_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shown");
    QTest::newRow("user and password") << "rtsp://admin:12345@127.0.0.1:554/ch1/main" << "rtsp://127.0.0.1:554/ch1/main";
    QTest::newRow("user only") << "rtsp://admin@127.0.0.1/live" << "rtsp://127.0.0.1/live";
    QTest::newRow("password only") << "rtsp://:secret@127.0.0.1/live" << "rtsp://127.0.0.1/live";
    QTest::newRow("at sign in the password") << "rtsp://admin:p@ss@127.0.0.1/x" << "rtsp://127.0.0.1/x";
    QTest::newRow("slash in the password") << "rtsp://admin:pa/ss@127.0.0.1/x" << "rtsp://127.0.0.1/x";
    QTest::newRow("hash in the password") << "rtsp://admin:pa#ss@127.0.0.1/x" << "rtsp://127.0.0.1/x";
    QTest::newRow("question mark in the password") << "rtsp://admin:pa?ss@127.0.0.1/x" << "rtsp://127.0.0.1/x";
    QTest::newRow("escaped at sign") << "rtsp://admin:p%40ss@127.0.0.1/x" << "rtsp://127.0.0.1/x";
    QTest::newRow("blank in the password") << "rtsp://admin:pa ss@127.0.0.1/x" << "rtsp://127.0.0.1/x";
    QTest::newRow("no host after the password") << "rtsp://admin:pw@/x" << "rtsp:///x";
    QTest::newRow("IPv6 host") << "rtsp://admin:pw@[::1]:8554/x" << "rtsp://[::1]:8554/x";
    QTest::newRow("no path") << "rtsp://admin:pw@127.0.0.1:554" << "rtsp://127.0.0.1:554";
    QTest::newRow("capital scheme kept") << "RTSP://Admin:Pw@127.0.0.1/Live" << "RTSP://127.0.0.1/Live";
    QTest::newRow("http with query") << "http://u:p@127.0.0.1:8080/a?b=c#d" << "http://127.0.0.1:8080/a?b=c#d";
    QTest::newRow("at sign in the path only") << "rtsp://127.0.0.1/cam@2" << "rtsp://127.0.0.1/cam@2";
    QTest::newRow("port then at sign in the path") << "rtsp://127.0.0.1:554/a@b" << "rtsp://127.0.0.1:554/a@b";
    QTest::newRow("no user information") << "rtsp://127.0.0.1:554/ch1" << "rtsp://127.0.0.1:554/ch1";
    QTest::newRow("typed as it was") << "rtsp://127.0.0.1/a b/%41" << "rtsp://127.0.0.1/a b/%41";
    QTest::newRow("local path") << "/home/user/a@b.mp4" << "/home/user/a@b.mp4";
    QTest::newRow("no scheme") << "admin:pw@127.0.0.1/x" << "admin:pw@127.0.0.1/x";
    QTest::newRow("empty") << "" << "";
}

void TstAddressText::display()
{
    QFETCH(QString, address);
    QFETCH(QString, shown);
    QCOMPARE(CAddressText::Display(address), shown);
}

QTEST_APPLESS_MAIN(TstAddressText)
#include "tst_addresstext.moc"
