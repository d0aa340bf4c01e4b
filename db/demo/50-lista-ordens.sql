-- Demo additions for the production order list:
--   line 2 INDUSTRIALIZADOS TEMPERADOS: OP 203 ran this morning and its production entry
--   was deactivated ("Produção Finalizada"), so the line shows orders programmed, active
--   and deactivated;
--   the supervisor may release at the station, the operator may not.

insert into kevra_pcp.tabela_pcp
  (id_tabela_pcp, descricao, codigo_empresa, id_linha_producao, id_familia, id_ordem_producao, data_programacao,
   data_encerramento, situacao, prioridade, operacao, origem, codigo_unidade_medida, lote_abate_etiqueta,
   peso_entrada, qtde_a_produzir_produto, peso_a_produzir_produto) values
(203, 'CUPIM TEMPERADO 2 KG', 1, 2, 3, 2003, current_date, null, 'A', 3, 'C', 'I', 'KG', 0, 80, 40, 80);
insert into kevra_pcp.item_tabela_pcp
  (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, quantidade_produzir, quantidade_produzida, tolerancia, situacao, id_layout_exp) values
(14, 203, 8, 40, 40, 2, 'A', 2);
insert into kevra_pcp.ordem_producao
  (id_ordem_producao, id_tabela_pcp, codigo_empresa, data, data_abate, id_lote_abate, id_parametro_lote, id_procedencia,
   id_processo, sequencial_produto, quantidade, codigo_unidade_medida, sif, numero_certificado, placa, observacao, situacao) values
(2003, 203, 1, current_date, null, null, 1, 1, 3, 8, 80, 'KG', '4507', null, null, 'Entrada encerrada às 08:00.', 'P');
insert into kevra_pcp.ordem_producao_terminal (id_ordem_producao, id_parametro_balanca) values (2003, 1);
insert into kevra_pcp.historico_horas_tabela_pcp (id_historico_horas_tabela_pcp, id_tabela_pcp, situacao, data_inicio, data_fim, motivo_parada, usuario) values
(6, 203, 'A', current_date + time '06:30', current_date + time '08:00', null, 'SUPERVISOR'),
(7, 203, 'S', current_date + time '08:00', current_date + time '08:00', 'Produção Finalizada', 'SUPERVISOR');

update kevra_rh.funcionario set permite_liberacao_desossa = 1 where username = 'SUPERVISOR';
