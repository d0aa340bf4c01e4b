-- Schemas of the ERP database stand-in and the group role every module user belongs to.
-- Names are unquoted on purpose: PostgreSQL folds them to lower case, so statements may
-- write KEVRA_PCP.TABELA_PCP or kevra_pcp.tabela_pcp alike.

create schema kevra;        -- common services
create schema kevra_pcp;    -- production planning and control
create schema kevra_pec;    -- slaughter and deboning: livestock, carcasses, weighings
create schema kevra_ven;    -- products, sales, receipts, stock ledger, label layouts
create schema kevra_mat;    -- materials and warehouses
create schema kevra_fis;    -- companies, accounting
create schema kevra_rh;     -- staff

-- Oracle packages become one schema each, named after the package alone
-- (KEVRA.PKG_KEVRA.GET_EMPRESA -> pkg_kevra.get_empresa()). Package bodies are added
-- in db/routines; the schemas all exist from the start so that rights cover them.
create schema pkg_kevra;                        -- KEVRA.PKG_KEVRA
create schema pkg_rpl;                          -- KEVRA.PKG_RPL
create schema pkg_erro;                         -- KEVRA.PKG_ERRO
create schema pkg_lote_entrada;                 -- KEVRA_PCP.PKG_LOTE_ENTRADA
create schema pkg_historico_horas_tabela_pcp;   -- KEVRA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP
create schema pkg_conta_corrente_lote;          -- KEVRA_PCP.PKG_CONTA_CORRENTE_LOTE
create schema pkg_pallet;                       -- KEVRA_PCP.PKG_PALLET
create schema pkg_quarteio;                     -- KEVRA_PCP.PKG_QUARTEIO
create schema pkg_regra_quarteio_automatico;    -- KEVRA_PCP.PKG_REGRA_QUARTEIO_AUTOMATICO
create schema pkg_linha_producao;               -- KEVRA_PCP.PKG_LINHA_PRODUCAO
create schema pkg_parametro_balanca_item;       -- KEVRA_PCP.PKG_PARAMETRO_BALANCA_ITEM
create schema pkg_pesagem_desossa;              -- KEVRA_PEC.PKG_PESAGEM_DESOSSA
create schema pkg_item_recepcao_produto;        -- KEVRA_VEN.PKG_ITEM_RECEPCAO_PRODUTO
create schema pkg_item_pedido_lote;             -- KEVRA_VEN.PKG_ITEM_PEDIDO_LOTE
create schema pkg_layout_exp;                   -- KEVRA_VEN.PKG_LAYOUT_EXP
create schema pkg_inconsistencia_contabil;      -- KEVRA_FIS.PKG_INCONSISTENCIA_CONTABIL

-- Group role of the module's users. Roles are cluster-wide, so it is created only
-- when missing (a second database in the same cluster reuses it).
do $$
begin
  if not exists (select 1 from pg_roles where rolname = 'kevra_user') then
    begin
      create role kevra_user nologin;
    exception when duplicate_object or unique_violation then
      null;  -- created meanwhile by another installation running at the same time
    end;
  end if;
end
$$;
