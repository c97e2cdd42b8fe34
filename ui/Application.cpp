#include "ui/Application.h"

Application::Application() : searchThread(*this)
{
    MainWindow::registerClass();
}

Application::~Application() = default;

void Application::publishSettings()
{
    settings.publish(config);
}
