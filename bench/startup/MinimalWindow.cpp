// The platform's floor for the start-up and processor-use figures: a Qt Widgets program with
// a chart that opens one window of the demo's client size and repaints it every 10 ms.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("floor");
    window.resize(558, 536);
    auto* series = new QLineSeries(); // owned by the chart
    series->append(0, 0);
    series->append(1, 1);
    auto* chart = new QChart(); // owned by the view
    chart->addSeries(series);
    auto* layout = new QVBoxLayout(&window); // owned by the window
    layout->addWidget(new QChartView(chart));
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, &window, [&window] { window.update(); });
    repaint.start(10);
    window.show();
    return QApplication::exec();
}
