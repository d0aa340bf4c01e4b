#pragma once

#include "forms/Sons.h"
#include "module/Excecoes.h"
#include "forms/Janelas.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace entrada::teste {

// Replaces the modal runner for one test: the window is handed to the
// function, which plays the operator and returns the modal result.
class ExecutorDeTeste {
public:
    explicit ExecutorDeTeste(ExecutorModal executor)
        : m_anterior(definirExecutorModal(std::move(executor)))
    {
    }
    ~ExecutorDeTeste() { definirExecutorModal(m_anterior); }

private:
    ExecutorModal m_anterior;
};

// Records the sounds instead of playing them.
class SonsGravados {
public:
    SonsGravados()
        : m_anterior(definirTocadorSom([this](SomMensagem s) { tocados.append(s); }))
    {
    }
    ~SonsGravados() { definirTocadorSom(m_anterior); }
    QList<SomMensagem> tocados;

private:
    TocadorSom m_anterior;
};

// Errors that reach an event handler's guard fail the test instead of
// going to the log.
class ErrosGravados {
public:
    ErrosGravados()
        : m_anterior(definirManipuladorErros([this](const std::exception &e) { erros.append(QString::fromUtf8(e.what())); }))
    {
    }
    ~ErrosGravados() { definirManipuladorErros(m_anterior); }
    QStringList erros;

private:
    ManipuladorErros m_anterior;
};

} // namespace entrada::teste
