#include "FormFixture.h"
class TestGestures : public QObject { Q_OBJECT private slots: void none() {} };
PHRASE_TEST_MAIN(TestGestures)
#include "test_gestures.moc"
