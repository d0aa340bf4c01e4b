-- Sequences. Surrogate keys are named ID_<TABLE> and filled from SQ_<TABLE> in the same
-- schema; the module reads the next value before it inserts.

-- Sequences the module draws directly.
create sequence kevra_pec.sq_pesagem_desossa;
create sequence kevra_pec.sq_pesagem_desossa_log;
create sequence kevra_pec.sq_pesagem_desossa_saida_auto;
create sequence kevra_pec.sq_entrada_desossa_retorno;
create sequence kevra_pcp.sq_lote_entrada;
create sequence kevra_pcp.sq_lote_entrada_lote_abate;
create sequence kevra_pcp.sq_numero_caixa;            -- box (label) numbers, not a key
create sequence kevra_pcp.sq_quarteio;
create sequence kevra_pcp.sq_producao_automatica;
create sequence kevra_pcp.sq_controle_parada_producao;
create sequence kevra_pcp.sq_arquivos_grf_impressao;
create sequence kevra_ven.sq_item_recepcao_produto;
create sequence kevra_ven.sq_conta_corrente_produto;  -- key SEQUENCIAL_CONTA_CORRENTE

-- One SQ_<TABLE> for every other table whose primary key is the single column
-- ID_<TABLE>, so the ERP's other routines and the demo data follow the same rule.
do $$
declare
  t record;
begin
  for t in
    select n.nspname as esquema, c.relname as tabela
      from pg_class c
      join pg_namespace n on n.oid = c.relnamespace
      join pg_constraint k on k.conrelid = c.oid and k.contype = 'p'
      join pg_attribute a on a.attrelid = c.oid and a.attnum = k.conkey[1]
     where n.nspname in ('kevra', 'kevra_pcp', 'kevra_pec', 'kevra_ven', 'kevra_mat', 'kevra_fis', 'kevra_rh')
       and c.relkind = 'r'
       and array_length(k.conkey, 1) = 1
       and a.attname = 'id_' || c.relname
     order by 1, 2
  loop
    execute format('create sequence if not exists %I.%I', t.esquema, 'sq_' || t.tabela);
  end loop;
end
$$;
