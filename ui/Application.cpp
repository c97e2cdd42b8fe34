#include "ui/Application.h"

#include "requests/RequestWatch.h"

Application::Application() : searchThread(*this)
{
    MainWindow::registerClass();
}

Application::~Application() = default;

void Application::publishSettings()
{
    settings.publish(config);
}
