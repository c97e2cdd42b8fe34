#pragma once

class Application;

// The watch that follows the written requests of the configuration's
// history (RequestWatch), from the start to the shutdown. Its settings come
// from the tracking file beside the configuration and the configuration's
// inbounds; without a configuration file there is no history to follow.
void startFollowingRequests(Application& application);
void stopFollowingRequests(Application& application);
