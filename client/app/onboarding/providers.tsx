import { ProvidersScreen } from '../../accounts/ProvidersScreen';

export default ProvidersScreen;
