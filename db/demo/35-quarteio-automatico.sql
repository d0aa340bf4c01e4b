-- Demo plant: automatic quartering and the stock exit of boxes consumed by deboning.
-- The hindquarter (2001 TRASEIRO BOVINO RESFRIADO, the raw material of orders 101 and
-- 103) is quartered automatically: weighed at the station without a live quartering box,
-- it gets a quartering row and a new labelled box that the weighing consumes. The other
-- products record plainly.
update kevra.config_kevra set gerar_estoque_abate = 'X';
insert into kevra_pcp.regra_quarteio_automatico (sequencial_produto, ativo, usuario_criacao) values (9, 1, 'SUPERVISOR');
update kevra_pcp.parametros set tipo_mov_saida_desossa = 20 where codigo_empresa = 1;
