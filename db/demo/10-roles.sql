-- Demo login roles (demo data: passwords equal to the user names). Roles belong to the
-- whole cluster, so they are created only when missing.
do $$
declare
  u text;
begin
  foreach u in array array['operador', 'supervisor'] loop
    if not exists (select 1 from pg_roles where rolname = u) then
      begin
        execute format('create role %I login password %L', u, u);
      exception when duplicate_object or unique_violation then
        null;  -- created meanwhile by another installation
      end;
    end if;
    execute format('grant kevra_user to %I', u);
  end loop;
end
$$;
