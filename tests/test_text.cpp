// Windows-1252 conversion at the edge between the windows and the words.
#include <QtTest>

#include "QtText.h"

// Checks text::FromQString and text::ToQString against each other: known strings must give exact
// Windows-1252 bytes and come back unchanged, text with any character outside that set must be
// refused whole, and bytes 1 to 255 must survive decoding and re-encoding.
class TestText : public QObject {
    Q_OBJECT
private slots:
    void encodesFrenchAndWindowsPunctuation_data() {
        QTest::addColumn<QString>("unicode");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << QString("chat") << QByteArray("chat");
        // The literal is split after \xE9 because a hex escape takes in every hex digit that
        // follows, and the c of "crite" is one.
        QTest::newRow("accents") << QString::fromUtf8("écrite ç à ï") << QByteArray("\xE9" "crite \xE7 \xE0 \xEF");
        QTest::newRow("oe ligature") << QString::fromUtf8("œuf Œ") << QByteArray("\x9C" "uf \x8C");
        QTest::newRow("euro and quotes") << QString::fromUtf8("€ ’ … «»") << QByteArray("\x80 \x92 \x85 \xAB\xBB");
    }
    void encodesFrenchAndWindowsPunctuation() {
        QFETCH(QString, unicode);
        QFETCH(QByteArray, bytes);
        const auto encoded = text::FromQString(unicode);
        // QVERIFY returns from the test on failure, so the dereferences below never meet an empty
        // result.
        QVERIFY(encoded);
        QCOMPARE(QByteArray::fromStdString(*encoded), bytes);
        QCOMPARE(text::ToQString(*encoded), unicode);
    }

    void refusesWhatWindows1252CannotHold_data() {
        QTest::addColumn<QString>("unicode");
        QTest::newRow("cyrillic") << QString::fromUtf8("кот");
        QTest::newRow("emoji after a word") << QString::fromUtf8("chat 🐱");
        QTest::newRow("CJK") << QString::fromUtf8("猫");
    }
    void refusesWhatWindows1252CannotHold() {
        QFETCH(QString, unicode);
        QVERIFY(!text::FromQString(unicode));
    }

    void everyByteSurvivesARoundTrip() {
        std::string all;
        // Includes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which Windows-1252 leaves unassigned: they too
        // must decode to something that encodes back.
        for (int b = 1; b < 256; ++b) all.push_back(char(b));
        QCOMPARE(text::FromQString(text::ToQString(all)).value(), all);
    }
};

QTEST_APPLESS_MAIN(TestText)
#include "test_text.moc"
