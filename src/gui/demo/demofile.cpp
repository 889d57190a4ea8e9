#include "gui/demo/demofile.h"

#include <QIODevice>
#include <QtEndian>

namespace velunor {

QByteArray encodeDemoEvent(const DemoEvent &event)
{
    QByteArray out(1, char(event.code));
    if (event.code == DemoMove) {
        char xy[8];
        qToLittleEndian<qint32>(event.point.x(), xy);
        qToLittleEndian<qint32>(event.point.y(), xy + 4);
        out.append(xy, 8);
    } else if (event.code >= DemoCharEditor1 && event.code <= DemoCharEditorc) {
        out.append(char(event.ch));
    }
    return out;
}

DemoReadStatus readDemoEvent(QIODevice &device, DemoEvent *event)
{
    char code = 0;
    if (!device.getChar(&code))
        return DemoReadStatus::End;
    *event = DemoEvent{};
    event->code = uint8_t(code);
    if (event->code == DemoMove) {
        char xy[8];
        if (device.read(xy, 8) != 8)
            return DemoReadStatus::Truncated;
        event->point = QPoint(qFromLittleEndian<qint32>(xy), qFromLittleEndian<qint32>(xy + 4));
    } else if (event->code >= DemoCharEditor1 && event->code <= DemoCharEditorc) {
        char ch = 0;
        if (!device.getChar(&ch))
            return DemoReadStatus::Truncated;
        event->ch = uint8_t(ch);
    }
    return DemoReadStatus::Event;
}

} // namespace velunor
