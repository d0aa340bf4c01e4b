#pragma once

#include <QDialog>

namespace entrada {

// The production order list, "Entrada Produção".
class TF_PesagemDesossa : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesagemDesossa(QWidget *parent = nullptr);
};

} // namespace entrada
