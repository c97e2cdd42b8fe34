/*
 * Links expression nodes into a tree in which each node owns its children and the siblings after
 * it.
 */
#include "search/ExpressionNode.h"

ExpressionNode::~ExpressionNode()
{
    destroyChain(firstChild);
    destroyChain(next);
}

// Iterative along the chain, so a long expression does not nest destructors.
void ExpressionNode::destroyChain(ExpressionNode*& first)
{
    ExpressionNode* node = first;
    first = nullptr;
    while (node) {
        ExpressionNode* following = node->next;
        // Cut off first, or the node's destructor would also delete the following one.
        node->next = nullptr;
        delete node;
        node = following;
    }
}

void ExpressionNode::appendChild(ExpressionNode* node)
{
    if (firstChild) {
        // Sets the parent and raises its child count too, hence the early return.
        firstChild->appendSibling(node);
        return;
    }
    firstChild = node;
    node->parent = this;
    ++childCount;
}

void ExpressionNode::appendSibling(ExpressionNode* node)
{
    ExpressionNode* last = this;
    while (last->next)
        last = last->next;
    last->next = node;
    node->prev = last;
    node->parent = parent;
    if (parent)
        ++parent->childCount;
}
