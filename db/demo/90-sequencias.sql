-- After the demo rows: every SQ_<TABLE> continues after the highest ID_<TABLE> in use.
do $$
declare
  t record;
  v bigint;
begin
  for t in
    select s.schemaname as esquema, s.sequencename as sequencia, substr(s.sequencename, 4) as tabela
      from pg_sequences s
     where s.schemaname in ('kevra', 'kevra_pcp', 'kevra_pec', 'kevra_ven', 'kevra_mat', 'kevra_fis', 'kevra_rh')
       and exists (select 1 from information_schema.columns c
                    where c.table_schema = s.schemaname
                      and c.table_name = substr(s.sequencename, 4)
                      and c.column_name = 'id_' || substr(s.sequencename, 4))
  loop
    execute format('select max(%I) from %I.%I', 'id_' || t.tabela, t.esquema, t.tabela) into v;
    if v is not null then
      perform setval(format('%I.%I', t.esquema, t.sequencia), v);
    end if;
  end loop;
  perform setval('kevra_ven.sq_conta_corrente_produto',
                 (select max(sequencial_conta_corrente) from kevra_ven.conta_corrente_produto));
  perform setval('kevra_pcp.sq_numero_caixa', (select count(*) from kevra_pcp.lote_entrada));
end
$$;
