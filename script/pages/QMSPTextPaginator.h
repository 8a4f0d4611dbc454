#pragma once

// What paginates a script text: the library above the script (which reads
// the script's elements to break pages) registers a factory here, and every
// script text made afterwards gets its own paginator from it, which puts
// its hooks into the text's engine document. The paginator lives as long as
// the script text and holds the state its page breaks need.

#include <functional>
#include <memory>

class QMSPText;

class QMSPTextPaginator {
public:
    virtual ~QMSPTextPaginator() = default;
};

using QMSPTextPaginatorFactory = std::function<std::unique_ptr<QMSPTextPaginator>(QMSPText&)>;

// Replaces the factory (an empty one makes script texts keep the engine's
// own page breaks).
void QMSetSPTextPaginatorFactory(QMSPTextPaginatorFactory factory);
// The paginator for a new script text, or null when none is registered.
std::unique_ptr<QMSPTextPaginator> QMMakeSPTextPaginator(QMSPText& text);
