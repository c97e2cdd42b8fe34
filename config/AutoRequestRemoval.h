#pragma once

class Configuration;
class UserQuestions;

// The second half of removing a list from the catalogue: asks `questions`
// about every auto-request of the node and deletes those agreed to; sets
// `modified` when one went. Returns the number deleted.
int removeAutoRequestsOfNode(Configuration& config, const char* nodeAddress, UserQuestions& questions);
