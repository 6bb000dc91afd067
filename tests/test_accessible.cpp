#include <QtTest>
#include "FormFixture.h"
class TestAccessible : public QObject {
    Q_OBJECT
private slots:
    void placeholder() {}
};
PHRASE_TEST_MAIN(TestAccessible)
#include "test_accessible.moc"
