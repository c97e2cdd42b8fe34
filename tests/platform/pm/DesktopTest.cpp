#include "support/PmFixture.h"

#include <atomic>

namespace {

// A device that learns its size when it is opened, as a terminal does.
class LateSizedDevice : public HeadlessDevice {
public:
    LateSizedDevice() : HeadlessDevice(132, 43) {}
    bool open(InputSink& sink) override
    {
        opened = true;
        return HeadlessDevice::open(sink);
    }
    int columns() const override { return opened ? HeadlessDevice::columns() : 80; }
    int rows() const override { return opened ? HeadlessDevice::rows() : 25; }

private:
    std::atomic<bool> opened{false};
};

TEST(DesktopTest, TheScreenHasTheSizeTheDeviceFoundWhenItOpened)
{
    LateSizedDevice device;
    ASSERT_TRUE(startDesktop(device));
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), 132 * 8);
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN), 43 * 10);
    stopDesktop();
}

} // namespace
