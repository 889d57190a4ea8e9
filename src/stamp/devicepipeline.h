#pragma once
// The end of qpdf's output chain writing into a Qt device, so a stamped file goes through the
// program's own safe file replacement (a temporary file renamed over the target once complete)
// and is never held whole in memory.

#include <QIODevice>
#include <qpdf/Pipeline.hh>
#include <stdexcept>

namespace velunor {

// The device took no more bytes (a full disk): the device's owner knows the reason.
struct DeviceWriteFailed : std::runtime_error {
    DeviceWriteFailed() : std::runtime_error("the device refused the data") {}
};

class DevicePipeline final : public Pipeline {
public:
    explicit DevicePipeline(QIODevice &device) : Pipeline("velunor device", nullptr), m_device(device) {}

    void write(unsigned char const *data, size_t len) override
    {
        while (len > 0) {
            const qint64 n = m_device.write(reinterpret_cast<const char *>(data), qint64(len));
            if (n <= 0)
                throw DeviceWriteFailed();
            data += n;
            len -= size_t(n);
        }
    }
    void finish() override {}

private:
    QIODevice &m_device;
};

} // namespace velunor
