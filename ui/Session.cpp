/*
 * Passes the run's shared values between threads by copy: each getter builds its result while the
 * lock is still held, so a caller never gets a half-written query or name.
 */
#include "ui/Session.h"

SearchQuery Session::searchQuery() const
{
    std::lock_guard<std::mutex> hold(lock);
    return lastQuery;
}

void Session::keepSearchQuery(const SearchQuery& query)
{
    std::lock_guard<std::mutex> hold(lock);
    lastQuery = query;
}

void Session::keepAreaMask(const std::string& mask)
{
    std::lock_guard<std::mutex> hold(lock);
    lastQuery.areaMask = mask;
}

std::string Session::manualRequestName() const
{
    std::lock_guard<std::mutex> hold(lock);
    return requestName;
}

void Session::keepManualRequestName(const std::string& name)
{
    std::lock_guard<std::mutex> hold(lock);
    requestName = name;
}
