#pragma once
// The Qt application object, with the backstop that keeps any exception that escaped the
// dispatch guard from unwinding through Qt.
#include <QApplication>

namespace fw {

class QtApplication : public QApplication {
public:
    QtApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace fw
