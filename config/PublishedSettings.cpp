#include "config/PublishedSettings.h"

#include <new>

PublishedSettings::PublishedSettings() : value(std::make_shared<const Configuration>()) {}

std::shared_ptr<const Configuration> PublishedSettings::current() const
{
    std::lock_guard<std::mutex> hold(lock);
    return value;
}

bool PublishedSettings::publish(const Configuration& settings)
{
    std::shared_ptr<const Configuration> copy(new (std::nothrow) Configuration(settings));
    if (!copy)
        return false;
    std::lock_guard<std::mutex> hold(lock);
    value = std::move(copy);
    return true;
}
