#pragma once

#include "search/SearchTerm.h"

#include <cstdint>

// One element of a compiled search expression: a term or a group of
// elements. Elements of one level form a sibling chain, left to right; each
// says how it combines with what precedes it.
class ExpressionNode {
public:
    enum Flag : uint8_t { Or = 1, And = 2, Not = 4 };

    explicit ExpressionNode(uint8_t flags, SearchTerm term = {}) : term(std::move(term)), flags(flags) {}
    ExpressionNode(const ExpressionNode&) = delete;
    ExpressionNode& operator=(const ExpressionNode&) = delete;
    // Destroys the child chain and the rest of the sibling chain, then the term.
    virtual ~ExpressionNode();

    void appendChild(ExpressionNode* node);
    void appendSibling(ExpressionNode* node);

    ExpressionNode* next = nullptr;
    ExpressionNode* prev = nullptr;
    ExpressionNode* firstChild = nullptr;
    ExpressionNode* parent = nullptr;
    uint32_t childCount = 0;
    SearchTerm term;
    uint8_t flags;

protected:
    static void destroyChain(ExpressionNode*& first);
};
