#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label("TAVO GROUND DATA PROGRAM");
  label.show();
  return app.exec();
}
